#pragma once
// A pressable user-interface element: a press inside its rect and a release still inside calls
// its click listeners, those of the scene data first, then those added in code. Not interactable:
// it takes the press but does nothing, and its image shows dimmed.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/ButtonCall.h"

namespace platform::ui {

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<ButtonCall> onClick;
  Event<> clicked;  // listeners added in code

  static void describe(TypeBuilder<Button>& t);
  void click();
  bool pressed() const { return pressed_; }
  void setPressed(bool pressed) { pressed_ = pressed; }
  // How the element's own image is tinted now: darker while pressed, faded when not interactable.
  Color tint() const;
  void dump(nlohmann::json& out) const override;

 private:
  bool pressed_ = false;
};

}  // namespace platform::ui
