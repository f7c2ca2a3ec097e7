#pragma once
// A value that glides to a target in a fixed number of frames: the short fades that keep starts,
// stops, pauses and volume changes free of clicks.

#include <algorithm>
#include <cmath>

namespace platform {

struct LinearRamp {
  float value = 0.0f;
  float target = 0.0f;
  float step = 0.0f;  // change per frame, always positive

  void jumpTo(float v) {
    value = target = v;
    step = 0.0f;
  }

  // Reaches `to` after `frames` frames from wherever the value is now.
  void glideTo(float to, int frames) {
    target = to;
    step = frames > 0 ? std::fabs(to - value) / static_cast<float>(frames) : 0.0f;
    if (step == 0.0f) value = to;
  }

  bool settled() const { return value == target; }

  int framesToTarget() const {
    return settled() ? 0 : static_cast<int>(std::ceil(std::fabs(target - value) / step));
  }

  float next() {
    if (value < target) {
      value = std::min(target, value + step);
    } else if (value > target) {
      value = std::max(target, value - step);
    }
    return value;
  }
};

}  // namespace platform
