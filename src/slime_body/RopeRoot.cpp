/*
 * Mirrors a hierarchy of bones with physics bodies and copies the bodies' poses back onto the
 * bones. awake() finds or creates the shared container, then buildBodies() walks the transforms
 * below this one while makeBody() creates and joins a body for each. CopySource and
 * CopyDestination are parallel lists: update() pairs them by index, so they must be filled
 * together and in the same order.
 */
#include "slime_body/RopeRoot.h"

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "slime_body/DistanceJoint3D.h"

using platform::GameObject;
using platform::Ref;
using platform::Transform;

void RopeRoot::describe(platform::TypeBuilder<RopeRoot>& t) {
  t.field("RigidbodyMass", &RopeRoot::RigidbodyMass)
      .field("ColliderRadius", &RopeRoot::ColliderRadius)
      .field("JointSpring", &RopeRoot::JointSpring)
      .field("JointDamper", &RopeRoot::JointDamper)
      .field("RotationOffset", &RopeRoot::RotationOffset)
      .field("PositionOffset", &RopeRoot::PositionOffset);
}

void RopeRoot::awake() {
  platform::World& world = platform::World::current();
  if (!RigidBodyContainer) RigidBodyContainer = Ref<GameObject>(&world.createObject("RopeRigidbodyContainer"));
  CopySource.clear();
  CopyDestination.clear();
  buildBodies(transform());
}

GameObject& RopeRoot::makeBody(Transform& parent, Transform& bone) {
  GameObject& body = platform::World::current().createObject(bone.gameObject().name());
  // At the container, not at the bone: the joint pulls it into place.
  body.transform().setParent(&RigidBodyContainer->transform(), false);
  auto* rigidbody = body.addComponent<platform::Rigidbody>();
  rigidbody->setUseGravity(true);
  rigidbody->setKinematic(false);
  rigidbody->setFreezeRotation(true);
  rigidbody->setMass(RigidbodyMass);
  body.addComponent<platform::SphereCollider>()->setRadius(ColliderRadius);
  auto* joint = body.addComponent<DistanceJoint3D>();
  // The joint is tied to the parent bone's object, not to the parent's body. update() places that
  // bone by its own body, so movement passes down the chain through the bones.
  joint->ConnectedRigidbody = Ref<GameObject>(&parent.gameObject());
  joint->Spring = JointSpring;
  joint->Damper = JointDamper;
  // The body starts at the container, so its distance at the start says nothing about the rope.
  // The length is taken from the bones instead: a bone 0.4 units from its parent gets Distance
  // 0.4.
  joint->DetermineDistanceOnStart = false;
  joint->Distance = distance(parent.position(), bone.position());
  return body;
}

// Depth first: a bone's whole branch before its next sibling.
void RopeRoot::buildBodies(Transform& parent) {
  for (int i = 0; i < parent.childCount(); ++i) {
    Transform& bone = *parent.child(i);
    // The pair is stored before going deeper, so a parent bone comes ahead of its children in the
    // lists.
    CopySource.push_back(Ref<GameObject>(&makeBody(parent, bone)));
    CopyDestination.push_back(Ref<GameObject>(&bone.gameObject()));
    buildBodies(bone);
  }
}

void RopeRoot::update() {
  // Multiplied on the right, the turn acts in the body's own axes, while PositionOffset is added
  // in world axes.
  const platform::Quat turn = platform::Quat::euler(RotationOffset);
  // Parents must be placed before children: moving a bone carries its children along, and each
  // child's own world pose, set later, then overrides that.
  for (size_t i = 0; i < CopySource.size() && i < CopyDestination.size(); ++i) {
    GameObject* body = CopySource[i].get();
    GameObject* bone = CopyDestination[i].get();
    // A pair that has lost its body or bone is skipped, and the others keep following.
    if (!body || !bone) continue;
    bone->transform().setPosition(body->transform().position() + PositionOffset);
    bone->transform().setRotation(body->transform().rotation() * turn);
  }
}

REGISTER_TYPE(RopeRoot);
