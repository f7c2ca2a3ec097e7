#pragma once
// Reports taps of the primary pointer: a press and release close together in time and place.
// With `onSelfOnly` only taps on this object's colliders (or its children's) count. Listeners
// are scene calls (`onTap`) and code (`Tapped`, with the screen point).

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/ButtonCall.h"

namespace platform {

class FingerTap : public Behaviour {
 public:
  float maxSeconds = 0.5f;
  float maxMovePixels = 24;
  bool onSelfOnly = false;
  std::vector<ui::ButtonCall> onTap;
  Event<Vec2> Tapped;

  static void describe(TypeBuilder<FingerTap>& t);
  void update() override;
  void onDisable() override { pressed_ = false; }

  int tapCount() const { return taps_; }
  void dump(nlohmann::json& out) const override;

 private:
  bool pressHitsSelf(Vec2 screen) const;
  bool pressed_ = false;
  Vec2 pressScreen_;
  double pressTime_ = 0;
  int taps_ = 0;
};

}  // namespace platform
