#pragma once
// Bleeds a share of this object's body's velocity and spin away every physics step.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

class FrictionJoint3D : public platform::Behaviour {
 public:
  float Friction = 0;  // share lost per step; 0: none
  platform::Ref<platform::Rigidbody> Rigidbody_;

  static void describe(platform::TypeBuilder<FrictionJoint3D>& t);
  void awake() override;
  void fixedUpdate() override;
};
