#pragma once
// The user interface's pointer state: which element is selected (the one last pressed, from its
// press until the next press) and whether the pointer is over the user interface. The scene
// holds one as a component, as scene data expects; the state itself is shared.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace platform::ui {

class EventSystem : public Component {
 public:
  static void describe(TypeBuilder<EventSystem>&) {}

  static EventSystem* current();
  static GameObject* currentSelectedGameObject();
  static void setSelectedGameObject(GameObject* object);
  // True while the primary pointer is over an element that takes presses.
  static bool isPointerOverGameObject();
  static void setPointerOverGameObject(bool over);

  void onEnable() override;
  void onDisable() override;
};

}  // namespace platform::ui
