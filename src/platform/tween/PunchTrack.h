#pragma once
// A punch: the value is knocked by an offset, swings back and forth a few times and settles where
// it started. The first swing reaches the full offset; later swings shrink to nothing at the end.

#include "platform/core/Math.h"
#include "platform/tween/TweenTrack.h"

namespace platform {

class Transform;

enum class PunchValue { LocalPosition, LocalScale };

class PunchTrack : public TweenTrack {
 public:
  // vibrato: swings over the duration (at least 1); elasticity 0..1: how far a swing goes past the
  // start on the other side (0 not at all, 1 as far as on the punched side).
  PunchTrack(Transform& transform, PunchValue what, Vec3 punch, int vibrato, float elasticity);

  void begin(bool relative) override;
  void apply(float t, int cycle) override;
  // The share of the punch at progress t (0 at both ends).
  float offsetAt(float t) const;

 private:
  void write(Vec3 v);

  Transform* transform_;
  PunchValue what_;
  Vec3 punch_;
  int vibrato_;
  float elasticity_;
  Vec3 start_{};
};

}  // namespace platform
