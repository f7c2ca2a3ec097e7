/*
 * Runs the first touch and then the primary button through the inherited HandleInput, with
 * stopSound() on release.
 */
#include "slime_body/TouchDeformerInput.h"

#include "platform/input/Input.h"
#include "platform/input/SelectedUiElement.h"

using platform::Input;
using platform::TouchPhase;

void TouchDeformerInput::touchStep() {
  // This leaves touchStep() alone, so update() still checks the button. It also skips the Ended
  // phase, leaving the squelch to the button's release.
  if (touchWaitsForInterface_ && platform::SelectedUiElement::get()) return;
  if (Input::touchCount() == 0) return;
  const platform::Touch touch = Input::getTouch(0);
  if (touch.phase == TouchPhase::Moved)
    HandleInput(platform::Vec3{touch.position, 0});
  else if (touch.phase == TouchPhase::Ended)
    stopSound();
}

void TouchDeformerInput::update() {
  touchStep();
  if (Input::getMouseButton(0)) HandleInput(Input::mousePosition());
  if (Input::getMouseButtonUp(0)) stopSound();
}
