#pragma once
// A jump of the local position to an end point: the straight way there plus a number of arcs
// along the local y axis, each rising to the jump power above that line.

#include "platform/core/Math.h"
#include "platform/tween/TweenTrack.h"

namespace platform {

class Transform;

class JumpTrack : public TweenTrack {
 public:
  JumpTrack(Transform& transform, Vec3 end, float power, int jumps);

  void begin(bool relative) override;
  void apply(float t, int cycle) override;
  // Height above the straight line at progress t.
  float heightAt(float t) const;

 private:
  Transform* transform_;
  Vec3 end_;
  float power_;
  int jumps_;
  Vec3 start_{};
};

}  // namespace platform
