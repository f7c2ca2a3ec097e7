#pragma once
// A plain pointer follower: dragged, its object goes to the pointer on the camera's own plane;
// while the button is held it logs how far the pointer has travelled since the press.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class ScaleObjectwithDistance : public platform::Behaviour {
 public:
  platform::Vec3 startPos;     // pointer at the last press (pixels)
  platform::Vec3 changingPos;  // pointer this frame
  platform::Vec3 EndPos;

  static void describe(platform::TypeBuilder<ScaleObjectwithDistance>& t);
  void update() override;
  void onPointerDrag() override;
};
