#pragma once
// Keeps a shared flag: did the pressed pointer move more than a threshold in the last frame?

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/TypeRegistry.h"

class DetermineIsMouseMoving : public platform::Behaviour {
 public:
  float threshold = 0;
  platform::Event<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;  // for subscribers; never raised here
  platform::Vec3 currentMousePos;
  static inline bool isMouseMoving = false;

  static void describe(platform::TypeBuilder<DetermineIsMouseMoving>& t);
  static bool MouseIsMoving() { return isMouseMoving; }
  void update() override;
};
