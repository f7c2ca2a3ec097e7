/*
 * Tweens a transform's position, local position or local scale, either as a whole vector or on one
 * axis. begin has to run before apply, since it stores the start and makes a relative end
 * absolute.
 */
#include "platform/tween/TransformVec3Track.h"

#include "platform/core/Transform.h"

namespace platform {

TransformVec3Track::TransformVec3Track(Transform& transform, TransformValue what, Vec3 end)
    : transform_(&transform), what_(what), end_(end) {}

TransformVec3Track::TransformVec3Track(Transform& transform, TransformValue what, Axis axis, float end)
    : transform_(&transform), what_(what), axis_(axis) {
  // Only this component of the end is ever used; apply ignores the others when an axis is set.
  end_[static_cast<int>(axis)] = end;
}

Vec3 TransformVec3Track::read() const {
  switch (what_) {
    case TransformValue::Position: return transform_->position();
    case TransformValue::LocalPosition: return transform_->localPosition();
    case TransformValue::LocalScale: return transform_->localScale();
  }
  return {};
}

void TransformVec3Track::write(Vec3 v) {
  switch (what_) {
    case TransformValue::Position: transform_->setPosition(v); break;
    case TransformValue::LocalPosition: transform_->setLocalPosition(v); break;
    case TransformValue::LocalScale: transform_->setLocalScale(v); break;
  }
}

void TransformVec3Track::begin(bool relative) {
  start_ = read();
  if (relative) end_ += start_;
}

void TransformVec3Track::apply(float t, int cycle) {
  float k = t + static_cast<float>(cycle);
  if (!axis_) {
    write(blend(start_, end_, k));
    return;
  }
  int a = static_cast<int>(*axis_);
  // The current value is read afresh so that the other two axes keep whatever they hold now. An X
  // and a Y tween can thus run together without undoing each other.
  Vec3 v = read();
  v[a] = blend(start_[a], end_[a], k);
  write(v);
}

}  // namespace platform
