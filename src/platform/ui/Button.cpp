/*
 * Runs a button's click, scene data listeners before those added in code, and picks its tint from
 * its state.
 */
#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

namespace platform::ui {

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable).field("onClick", &Button::onClick).op("click", &Button::click);
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  for (size_t i = 0; i < onClick.size(); ++i) onClick[i].invoke();
  clicked.raise();
}

Color Button::tint() const {
  // Tested before pressed_, because a button that is not interactable can still be held and must
  // stay faded.
  if (!interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
  if (pressed_) return {0.78f, 0.78f, 0.78f, 1.0f};
  return Color::white();
}

void Button::dump(nlohmann::json& out) const {
  out["interactable"] = interactable;
}

REGISTER_TYPE(Button);

}  // namespace platform::ui
