#pragma once
// One-pole low-pass: gentle smoothing of control curves and a soft top-end roll-off.

#include <cmath>

namespace sfxgen {

class OnePole {
 public:
  void set(float cutoffHz, int rate) { a_ = 1.0f - std::exp(-2.0f * 3.14159265f * cutoffHz / static_cast<float>(rate)); }
  float low(float x) { return y_ += a_ * (x - y_); }
  float high(float x) { return x - low(x); }
  void reset(float y) { y_ = y; }

 private:
  float a_ = 1.0f;
  float y_ = 0.0f;
};

}  // namespace sfxgen
