/*
 * Turns a transform from the rotation stored by begin. The To modes reduce the change to one angle
 * about one axis; the Add modes scale their Euler angles directly, so 720 degrees stays two full
 * turns.
 */
#include "platform/tween/RotationTrack.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

RotationTrack::RotationTrack(Transform& transform, RotationMode mode, Vec3 eulerDegrees)
    : transform_(&transform), mode_(mode), euler_(eulerDegrees) {}

Quat RotationTrack::read() const { return writesLocal() ? transform_->localRotation() : transform_->rotation(); }

void RotationTrack::write(Quat q) {
  if (writesLocal())
    transform_->setLocalRotation(q);
  else
    transform_->setRotation(q);
}

void RotationTrack::findShortestTurn(Quat end) {
  // The turn from start to end, as an angle about an axis, taking the short side of the circle.
  Quat d = (end * start_.inverse()).normalized();
  // A quaternion and its negative are the same rotation; a positive w picks the one of at most 180
  // degrees. A 270 degree turn becomes 90 the other way.
  if (d.w < 0) d = {-d.x, -d.y, -d.z, -d.w};
  float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  turnDegrees_ = 2 * std::atan2(s, d.w) * kRad2Deg;
  // With almost no turn the axis can't be found by dividing by s, so a fixed one stands in.
  turnAxis_ = s > 1e-6f ? Vec3{d.x / s, d.y / s, d.z / s} : Vec3::forward();
}

void RotationTrack::begin(bool relative) {
  start_ = read();
  if (mode_ == RotationMode::ToWorld || mode_ == RotationMode::ToLocal) {
    Vec3 target = relative ? start_.eulerAngles() + euler_ : euler_;
    findShortestTurn(Quat::euler(target));
  }
}

void RotationTrack::apply(float t, int cycle) {
  float k = t + static_cast<float>(cycle);
  switch (mode_) {
    case RotationMode::ToWorld:
    case RotationMode::ToLocal: write(Quat::angleAxis(turnDegrees_ * k, turnAxis_) * start_); break;
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    case RotationMode::AddWorld: write(Quat::euler(euler_ * k) * start_); break;
    case RotationMode::AddLocal: write(start_ * Quat::euler(euler_ * k)); break;
  }
}

}  // namespace platform
