/*
 * Builds the Bullet shape for a body and copies the Rigidbody's settings onto its btRigidBody.
 * assembleShape() also sets shapeOffset, which BodyProxy uses to convert between object and body
 * poses, and records the child transforms that linksMoved() later compares. applySettings() reads
 * the shape already on the rigid body for inertia and sweep size, so the assembled shape must be
 * set there first.
 */
#include "platform/physics/BodyAssembler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"

namespace platform {

namespace {

// Drag as velocity lost per second, in Bullet's terms (the fraction kept after one second).
float bulletDamping(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }

}  // namespace

btCollisionShape* BodyAssembler::assembleShape(BodyProxy& b) {
  const Transform& own = b.body->transform();
  // Only static and kinematic bodies carry exact triangle meshes, and only as their one shape.
  bool single = b.solids.size() == 1 && &b.solids.front()->collider->transform() == &own;
  // A shape inside a compound must be convex even on a kinematic body, so one collider on a child
  // object counts as well.
  bool needConvex = b.dynamic() || !single;
  std::vector<ColliderProxy*> shaped;
  for (ColliderProxy* c : b.solids) {
    ShapeFactory::build(c->collider->geometry(), c->collider->transform().lossyScale(), needConvex, c->shape);
    if (!c->hasShape()) continue;
    // Lets ColliderProxy::of() get from a child shape in a hit back to its collider.
    c->shape.shape->setUserPointer(c);
    shaped.push_back(c);
  }
  // This destroys the previous compound, so a rigid body that still points to it must be given the
  // returned shape before it is used again.
  b.compound.reset();
  b.links.clear();
  b.shapeOffset = {};
  if (shaped.empty()) {
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    return b.empty.get();
  }
  if (single && shaped.size() == 1) {
    b.shapeOffset = shaped.front()->shape.offset;  // the body turns about the shape's centre
    return shaped.front()->shape.shape.get();
  }
  // Several shapes: the body turns about their mean centre.
  Pose ownPose = Pose::of(own);
  Quat toOwn = ownPose.rotation.inverse();
  std::vector<btTransform> parts;
  for (ColliderProxy* c : shaped) {
    Pose p = Pose::of(c->collider->transform());
    // The shape's centre relative to the object's origin, along the object's axes but in world
    // units. With an unrotated body at (10, 0, 0), an unrotated collider at (12, 0, 0) and an
    // offset of (0, 1, 0), it is (2, 1, 0).
    Vec3 centre = toOwn * (p.position + p.rotation * c->shape.offset - ownPose.position);
    parts.push_back(toBt(centre, (toOwn * p.rotation).normalized()));
    b.shapeOffset += centre;
  }
  b.shapeOffset = b.shapeOffset / static_cast<float>(shaped.size());
  b.compound = std::make_unique<btCompoundShape>();
  for (size_t i = 0; i < shaped.size(); ++i) {
    // Bullet takes the body's origin as its centre of mass, so each part is shifted by the mean.
    // Centres (0, 0, 0) and (2, 1, 0) have the mean (1, 0.5, 0) and end up at (-1, -0.5, 0) and
    // (1, 0.5, 0).
    parts[i].setOrigin(parts[i].getOrigin() - toBt(b.shapeOffset));
    b.compound->addChildShape(parts[i], shaped[i]->shape.shape.get());
  }
  recordLinks(b);
  return b.compound.get();
}

void BodyAssembler::recordLinks(BodyProxy& b) {
  const Transform* own = &b.body->transform();
  for (ColliderProxy* c : b.solids)
    for (const Transform* t = &c->collider->transform(); t && t != own; t = t->parent()) {
      // Colliders below the same parent share part of the way up, so each transform is recorded
      // once.
      bool known = std::any_of(b.links.begin(), b.links.end(), [t](const LocalLink& l) { return l.transform == t; });
      if (!known) b.links.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    }
}

// Compares local values exactly, so moving the body's own object does not count as a change.
bool BodyAssembler::linksMoved(const BodyProxy& b) {
  for (const LocalLink& l : b.links)
    if (l.transform->localPosition() != l.position || !(l.transform->localRotation() == l.rotation) ||
        l.transform->localScale() != l.scale)
      return true;
  return false;
}

void BodyAssembler::applySettings(BodyProxy& b, Vec3 gravity, Vec3 velocity, Vec3 spin) {
  const Rigidbody& body = *b.body;
  btRigidBody& rigid = *b.rigid;
  int flags = rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (body.isKinematic()) {
    rigid.setMassProps(0, btVector3(0, 0, 0));
    // Must follow setMassProps, which marks a body of mass 0 as static; these flags replace that
    // mark.
    rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);  // moved by its transform
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    velocity = spin = {};
  } else {
    btVector3 inertia(body.mass(), body.mass(), body.mass());
    // Bullet's empty shape cannot compute an inertia, so such a body keeps its mass as the inertia
    // on each axis.
    if (rigid.getCollisionShape() != b.empty.get()) rigid.getCollisionShape()->calculateLocalInertia(body.mass(), inertia);
    rigid.setCollisionFlags(flags);
    rigid.setMassProps(body.mass(), inertia);
    // Forced, because a plain setActivationState does not leave DISABLE_DEACTIVATION, the state a
    // formerly kinematic body is in.
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.setDeactivationTime(0);
    btVector3 low, high;
    rigid.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    btVector3 extent = high - low;
    float thinnest = std::max(0.0f, std::min(extent.x(), std::min(extent.y(), extent.z())));
    // Swept tests start once a step moves the body further than the threshold. A thinnest side of
    // 0.2 gives a threshold of 0.1 and a sphere radius of 0.08.
    rigid.setCcdMotionThreshold(thinnest * 0.5f);  // fast small things must not pass through floors
    rigid.setCcdSweptSphereRadius(thinnest * 0.4f);
  }
  rigid.setDamping(bulletDamping(body.drag()), bulletDamping(body.angularDrag()));
  float turn = body.freezeRotation() ? 0.0f : 1.0f;
  rigid.setAngularFactor(btVector3(turn, turn, turn));
  if (body.useGravity()) {
    // The flag decides whether the Bullet world may overwrite this body's gravity with its own.
    // setGravity comes after the mass because Bullet stores the force, mass times acceleration.
    rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(toBt(gravity));
  } else {
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(btVector3(0, 0, 0));
  }
  float friction = 0, bounciness = 0;
  for (ColliderProxy* c : b.solids) {
    friction += c->collider->friction();
    bounciness += c->collider->bounciness();
  }
  float n = b.solids.empty() ? 1.0f : static_cast<float>(b.solids.size());
  // The body has one surface, the plain mean of its solid colliders: frictions of 0.2 and 0.6 give
  // 0.4.
  rigid.setFriction(b.solids.empty() ? 0.6f : friction / n);
  rigid.setRestitution(bounciness / n);
  rigid.setLinearVelocity(toBt(velocity));
  // The angular factor only scales later torques, so spin the body already has is dropped here.
  rigid.setAngularVelocity(toBt(body.freezeRotation() ? Vec3{} : spin));
}

}  // namespace platform
