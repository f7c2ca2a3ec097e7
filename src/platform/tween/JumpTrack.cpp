/*
 * Moves a local position along the straight line from where begin found it to the end, and adds
 * the arc height to y.
 */
#include "platform/tween/JumpTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

JumpTrack::JumpTrack(Transform& transform, Vec3 end, float power, int jumps)
    : transform_(&transform), end_(end), power_(power), jumps_(std::max(1, jumps)) {}

void JumpTrack::begin(bool relative) {
  start_ = transform_->localPosition();
  if (relative) end_ += start_;
}

// The fraction f runs 0 to 1 within each jump, and 4f(1 - f) peaks at 1 halfway. With power 2 and
// 2 jumps, t 0.25 gives f 0.5 and height 2.
float JumpTrack::heightAt(float t) const {
  if (t <= 0 || t >= 1) return 0;
  float s = t * static_cast<float>(jumps_);
  float f = s - std::floor(s);
  return power_ * 4 * f * (1 - f);
}

void JumpTrack::apply(float t, int cycle) {
  Vec3 p = blend(start_, end_, t + static_cast<float>(cycle));
  p.y += heightAt(t);
  transform_->setLocalPosition(p);
}

}  // namespace platform
