/*
 * Polls the primary button each frame, sending the pointer position to the inherited HandleInput
 * and a release to stopSound.
 */
#include "slime_body/PointerDeformerInput.h"

#include "platform/input/Input.h"

using platform::Input;

void PointerDeformerInput::HandleInput() { HandleInput(Input::mousePosition()); }

void PointerDeformerInput::update() {
  if (pressAlsoOnDown_ && Input::getMouseButtonDown(0)) HandleInput();
  if (Input::getMouseButton(0)) HandleInput();
  if (Input::getMouseButtonUp(0)) stopSound();
}
