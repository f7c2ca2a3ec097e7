#pragma once
// The user-interface element the event system currently has selected (a button just pressed, a
// focused control), or none. The UI toolkit sets and clears it; game code only asks, for
// example to leave a touch to the interface instead of pressing the scene behind it.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

class SelectedUiElement {
 public:
  // Null when nothing is selected or the selected element has been destroyed.
  static GameObject* get();
  static void set(GameObject* element);
  static void clear();
};

}  // namespace platform
