#pragma once
// Turns the chain of bones under this object into a physical rope: one body per bone (a sphere,
// rotation frozen) under a shared container, each held at its bone's distance from the parent
// bone by a DistanceJoint3D; every frame the bones take their bodies' places, so a skinned
// strand bound to them swings. The bodies start at the container and find their places in the
// first physics steps.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

class RopeRoot : public platform::Behaviour {
 public:
  float RigidbodyMass = 1;
  float ColliderRadius = 0.1f;
  float JointSpring = 0.1f;
  float JointDamper = 5;
  platform::Vec3 RotationOffset;  // Euler degrees on top of each body's rotation
  platform::Vec3 PositionOffset;
  std::vector<platform::Ref<platform::GameObject>> CopySource;       // the bodies, in creation order
  std::vector<platform::Ref<platform::GameObject>> CopyDestination;  // their bones
  // Parent of every rope's bodies ("RopeRigidbodyContainer"), made by the first rope of a scene.
  static inline platform::Ref<platform::GameObject> RigidBodyContainer;

  static void describe(platform::TypeBuilder<RopeRoot>& t);
  void awake() override;
  void update() override;

 private:
  void buildBodies(platform::Transform& parent);
  platform::GameObject& makeBody(platform::Transform& parent, platform::Transform& bone);
};
