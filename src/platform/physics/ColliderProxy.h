#pragma once
// The physics world's record of one live collider (physics internals only).

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/Pose.h"

namespace platform {

class Collider;
class Rigidbody;
struct BodyProxy;

// Tags in btCollisionObject::getUserIndex() telling what the user pointer points at.
constexpr int kColliderObjectTag = 1;
constexpr int kBodyObjectTag = 2;

struct ColliderProxy {
  Collider* collider = nullptr;
  uint64_t serial = 0;        // creation order: contact events go out in a stable order
  BodyProxy* body = nullptr;  // the body it moves with, or null (static)
  ColliderShape shape;
  // Its own collision object: static colliders and triggers. Solid colliders of a body are part
  // of the body's shape instead.
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;  // not while its transform is no real place (not a number)
  Pose pose;  // of the collider's transform, when the object was last placed
  bool warnedBadPose = false;

  // The collider behind a Bullet object; childIndex picks the part of a body's compound shape.
  static ColliderProxy* of(const btCollisionObject& object, int childIndex);

  Rigidbody* bodyComponent() const;
  bool isTrigger() const;
  // Carried by a body that is not kinematic.
  bool movesFreely() const;
  bool hasShape() const { return shape.shape != nullptr; }
};

}  // namespace platform
