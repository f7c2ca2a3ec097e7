#pragma once
// Moves its object with the held finger (primary pointer), on a plane through the object: the
// plane facing the camera, or one with a fixed normal (a horizontal table top). `Sensitivity`
// scales the finger's motion (a knife drags at half speed while its blade is in something).
// Optional bounds keep the object where it can always be reached again.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

class Camera;

class FingerDragTranslate : public Behaviour {
 public:
  float Sensitivity = 1;
  Vec3 planeNormal;              // zero: the plane facing the camera
  bool clampToBounds = false;
  Vec3 boundsMin{-1e6f, -1e6f, -1e6f};  // world
  Vec3 boundsMax{1e6f, 1e6f, 1e6f};

  static void describe(TypeBuilder<FingerDragTranslate>& t);
  void update() override;
  void onDisable() override { dragging_ = false; }

  bool dragging() const { return dragging_; }
  void dump(nlohmann::json& out) const override;

 private:
  bool pointOnPlane(const Camera& camera, Vec2 screen, Vec3& out) const;
  bool dragging_ = false;
  Vec2 lastScreen_;
};

}  // namespace platform
