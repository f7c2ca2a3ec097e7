#pragma once
// Presses on the user interface (frame step 4, before the colliders hear of them): the topmost
// element under the pointer that takes presses is selected, and its button, if it has one (on
// itself or a parent), clicks when the release comes inside it too. Also tells the runner's tap
// where a named element is: the centre of its rect.

#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace platform::ui {

class Button;

class UiInput : public System {
 public:
  explicit UiInput(World& world);
  ~UiInput() override;
  void pointerEvents() override;
  void sceneUnloading() override;

  // The topmost element under a screen point that takes presses, or null.
  static GameObject* elementAt(Vec2 screen);
  // The screen centre of the named active element's rect, if there is one.
  static std::optional<Vec2> centreOf(const std::string& name);

 private:
  void press(Vec2 at);
  void release(Vec2 at);

  int hitTester_ = 0;
  int resolver_ = 0;
  Ref<Button> pressed_;
};

}  // namespace platform::ui
