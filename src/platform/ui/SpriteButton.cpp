/*
 * Turns pointer messages on a sprite into its bound call, on the press, the release or a tap. The
 * press records its time and place, which the release compares for a tap.
 */
#include "platform/ui/SpriteButton.h"

#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace platform::ui {

void SpriteButton::describe(TypeBuilder<SpriteButton>& t) {
  t.field("call", &SpriteButton::call).enumField("trigger", &SpriteButton::trigger, {"Press", "Release", "Tap"});
}

void SpriteButton::onPointerDown() {
  // Unscaled, so a paused or slowed game does not stretch the time allowed for a tap.
  pressedAt_ = Time::unscaledTime();
  pressedWhere_ = Input::mousePosition().xy();
  if (trigger == SpriteButtonTrigger::Press) call.invoke();
}

void SpriteButton::onPointerUpAsButton() {
  if (trigger == SpriteButtonTrigger::Release) {
    call.invoke();
    return;
  }
  if (trigger != SpriteButtonTrigger::Tap) return;
  const bool quick = Time::unscaledTime() - pressedAt_ <= kTapSeconds;
  const bool still = (Input::mousePosition().xy() - pressedWhere_).length() <= kTapTravelPixels;
  if (quick && still) call.invoke();
}


REGISTER_TYPE(SpriteButton);

}  // namespace platform::ui
