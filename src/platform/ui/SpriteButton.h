#pragma once
// A 2D sprite with a collider that works as a button: it calls its bound operation on the
// target object when pressed, when released over itself, or when tapped (a release over itself
// soon after the press, without the finger wandering off). Disabled, it does nothing.
//
//   {"type": "SpriteButton", "fields": {"call": {"target": "Controller", "op": "OnPlay"}, "trigger": "Tap"}}

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/ButtonCall.h"

namespace platform::ui {

enum class SpriteButtonTrigger { Press, Release, Tap };

class SpriteButton : public Behaviour {
 public:
  static constexpr double kTapSeconds = 0.6;
  static constexpr float kTapTravelPixels = 40;

  ButtonCall call;
  SpriteButtonTrigger trigger = SpriteButtonTrigger::Tap;

  static void describe(TypeBuilder<SpriteButton>& t);
  void onPointerDown() override;
  void onPointerUpAsButton() override;

 private:
  double pressedAt_ = 0;
  Vec2 pressedWhere_;
};

}  // namespace platform::ui
