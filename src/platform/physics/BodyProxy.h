#pragma once
// The physics world's record of one live body (physics internals only).

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Pose.h"

namespace platform {

class Rigidbody;
class Transform;
struct ColliderProxy;

// A transform between the body and a collider on a child object, to notice when it moves.
struct LocalLink {
  const Transform* transform;
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

struct BodyProxy {
  Rigidbody* body = nullptr;
  std::unique_ptr<btRigidBody> rigid;
  std::unique_ptr<btCompoundShape> compound;  // when it carries more than one shape, or one off its object
  std::unique_ptr<btEmptyShape> empty;        // when it carries none
  std::vector<ColliderProxy*> solids;         // colliders in its shape
  std::vector<ColliderProxy*> triggers;       // triggers that move with it (objects of their own)
  std::vector<LocalLink> links;               // transforms from child colliders up to the body's object
  Vec3 shapeOffset;  // the body's origin (centre of mass) from the object's origin, along the object's axes
  Pose pose;         // of the object, when the body was last placed or read
  Vec3 velocityBeforeStep;
  bool inWorld = false;  // not while its transform is no real place (not a number)
  bool awake = true;     // at the end of the last step
  bool warnedBadPose = false;

  bool dynamic() const;
  // The object's pose as the body holds it.
  Pose objectPose() const;
  btTransform bodyTransformFor(const Pose& objectPose) const;
  // Puts the body where the object is, at rest in place (no motion is read from the jump).
  void place(const Pose& objectPose);
};

}  // namespace platform
