/*
 * Converts between the object's pose and Bullet's body transform, whose origin lies shapeOffset
 * away along the object's axes.
 */
#include "platform/physics/BodyProxy.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

bool BodyProxy::dynamic() const { return !body->isKinematic(); }

Pose BodyProxy::objectPose() const {
  const btTransform& t = rigid->getWorldTransform();
  Quat rotation = fromBt(t.getRotation());
  return {fromBt(t.getOrigin()) - rotation * shapeOffset, rotation};
}

btTransform BodyProxy::bodyTransformFor(const Pose& p) const {
  return toBt(p.position + p.rotation * shapeOffset, p.rotation);
}

void BodyProxy::place(const Pose& p) {
  btTransform t = bodyTransformFor(p);
  rigid->setWorldTransform(t);
  rigid->setInterpolationWorldTransform(t);
  // The world-space inertia depends on the rotation, so it has to be refreshed after the body is
  // turned by hand.
  rigid->updateInertiaTensor();
  pose = p;
}

}  // namespace platform
