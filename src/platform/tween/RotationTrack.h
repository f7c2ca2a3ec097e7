#pragma once
// Turns a transform: to absolute Euler angles the shortest way, or by Euler angles added about
// the world axes or about the object's own axes.

#include "platform/core/Math.h"
#include "platform/tween/TweenTrack.h"

namespace platform {

class Transform;

enum class RotationMode {
  ToWorld,   // the world rotation to the given angles, the shortest way
  ToLocal,   // the local rotation to the given angles, the shortest way
  AddWorld,  // adds the angles about the world axes
  AddLocal,  // adds the angles about the object's own axes
};

class RotationTrack : public TweenTrack {
 public:
  RotationTrack(Transform& transform, RotationMode mode, Vec3 eulerDegrees);

  void begin(bool relative) override;
  void apply(float t, int cycle) override;

 private:
  bool writesLocal() const { return mode_ == RotationMode::ToLocal || mode_ == RotationMode::AddLocal; }
  Quat read() const;
  void write(Quat q);
  void findShortestTurn(Quat end);

  Transform* transform_;
  RotationMode mode_;
  Vec3 euler_;
  Quat start_{};
  Vec3 turnAxis_ = Vec3::forward();
  float turnDegrees_ = 0;
};

}  // namespace platform
