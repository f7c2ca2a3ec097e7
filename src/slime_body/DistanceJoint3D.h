#pragma once
// Holds this object's body at a fixed distance from another transform, every physics step: the
// body is put back exactly at the distance, and keeps only the part of its velocity (plus
// gravity scaled by Spring) that swings around the other transform, damped by Damper per second.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

class DistanceJoint3D : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> ConnectedRigidbody;  // the transform held at a distance from
  bool DetermineDistanceOnStart = true;
  float Distance = 0;
  float Spring = 0.1f;
  float Damper = 5;
  platform::Ref<platform::Rigidbody> Rigidbody_;

  static void describe(platform::TypeBuilder<DistanceJoint3D>& t);
  void awake() override;
  void start() override;
  void fixedUpdate() override;
};
