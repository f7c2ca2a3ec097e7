#pragma once
// Swipes move `cube` in steps of 5 units along its own axes, once per gesture: after the finger
// has travelled more than 50 pixels from where it came down, in the swipe's main direction (a
// tie goes to the vertical). Only a lifted finger starts a new gesture; every touch shares the
// one gesture state.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

class MultiTouchDrag : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> cube;
  platform::Touch initTouch;  // the touch as the gesture began
  bool swiped = false;        // the gesture has made its step

  static void describe(platform::TypeBuilder<MultiTouchDrag>& t);
  void update() override;

  // The step a swipe from `from` to `to` (screen pixels) makes, or zero.
  static platform::Vec3 stepFor(platform::Vec2 from, platform::Vec2 to);

 private:
  void swipe(const platform::Touch& touch);
};
