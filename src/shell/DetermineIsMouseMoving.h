#pragma once
// Keeps a shared flag: did the pressed pointer move more than a threshold in the last frame?

#include "platform/core/Behaviour.h"
#include "platform/pointer/DragEvents.h"
#include "platform/core/TypeRegistry.h"

class DetermineIsMouseMoving : public platform::Behaviour, public platform::DragEvents {
 public:
  float threshold = 0;
  // The drag events are for subscribers; this behaviour never raises them.
  platform::Vec3 currentMousePos;
  static inline bool isMouseMoving = false;

  static void describe(platform::TypeBuilder<DetermineIsMouseMoving>& t);
  static bool MouseIsMoving() { return isMouseMoving; }
  void update() override;
};
