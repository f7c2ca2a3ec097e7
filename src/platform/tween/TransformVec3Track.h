#pragma once
// Moves or scales a transform: world position, local position or local scale, on every axis or
// on one axis only (the other axes are left to whatever else moves them).

#include <optional>

#include "platform/core/Math.h"
#include "platform/tween/TweenTrack.h"
#include "platform/tween/TweenTypes.h"

namespace platform {

class Transform;

enum class TransformValue { Position, LocalPosition, LocalScale };

class TransformVec3Track : public TweenTrack {
 public:
  TransformVec3Track(Transform& transform, TransformValue what, Vec3 end);
  TransformVec3Track(Transform& transform, TransformValue what, Axis axis, float end);

  void begin(bool relative) override;
  void apply(float t, int cycle) override;

 private:
  Vec3 read() const;
  void write(Vec3 v);

  Transform* transform_;
  TransformValue what_;
  std::optional<Axis> axis_;
  Vec3 start_{};
  Vec3 end_{};
};

}  // namespace platform
