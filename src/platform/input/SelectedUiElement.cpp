/*
 * Stores the one selected element as a Ref instead of a raw pointer, so get() gives null after its
 * destruction.
 */
#include "platform/input/SelectedUiElement.h"

namespace platform {

namespace {

Ref<GameObject>& selected() {
  static Ref<GameObject> element;
  return element;
}

}  // namespace

GameObject* SelectedUiElement::get() { return selected().get(); }

void SelectedUiElement::set(GameObject* element) { selected() = Ref<GameObject>(element); }

void SelectedUiElement::clear() { selected().reset(); }

}  // namespace platform
