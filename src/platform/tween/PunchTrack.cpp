/*
 * Adds a decaying sine wave, scaled by the punch vector, to the position or scale that begin
 * stored. Every write starts from that stored value, so offsets never pile up.
 */
#include "platform/tween/PunchTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

PunchTrack::PunchTrack(Transform& transform, PunchValue what, Vec3 punch, int vibrato, float elasticity)
    : transform_(&transform),
      what_(what),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(clamp01(elasticity)) {}

void PunchTrack::begin(bool /*relative: a punch is always an offset*/) {
  start_ = what_ == PunchValue::LocalScale ? transform_->localScale() : transform_->localPosition();
}

void PunchTrack::write(Vec3 v) {
  if (what_ == PunchValue::LocalScale)
    transform_->setLocalScale(v);
  else
    transform_->setLocalPosition(v);
}

float PunchTrack::offsetAt(float t) const {
  if (t <= 0 || t >= 1) return 0;
  float swings = static_cast<float>(vibrato_);
  float firstPeak = 1 / (4 * swings);
  // The envelope stays at 1 up to the first sine peak, then falls in a line to 0. With vibrato 1
  // and elasticity 0.5, t 0.75 gives envelope 1/3 and wave -0.5, so about -0.17.
  float envelope = t <= firstPeak ? 1 : (1 - t) / (1 - firstPeak);
  float wave = std::sin(2 * kPi * swings * t);
  if (wave < 0) wave *= elasticity_;
  return envelope * wave;
}

void PunchTrack::apply(float t, int /*cycle: every pass punches from the start*/) {
  write(start_ + punch_ * offsetAt(t));
}

}  // namespace platform
