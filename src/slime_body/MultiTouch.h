#pragma once
// A hand that follows the fingers: on an object named "HandL" or "HandR", every moving touch
// whose ray (at most 100 units) hits a collider drags the hit object to the point under the
// finger, 11 units in front of the camera. On any other object it does nothing.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class MultiTouch : public platform::Behaviour {
 public:
  static void describe(platform::TypeBuilder<MultiTouch>& t);
  void update() override;

 private:
  bool onAHand() const;
};
