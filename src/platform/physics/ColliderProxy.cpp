/*
 * Finds the collider behind a Bullet object and answers questions about the body it moves with.
 */
#include "platform/physics/ColliderProxy.h"

#include "platform/physics/BodyProxy.h"
#include "platform/physics/Collider.h"

namespace platform {

ColliderProxy* ColliderProxy::of(const btCollisionObject& object, int childIndex) {
  if (object.getUserIndex() == kColliderObjectTag) return static_cast<ColliderProxy*>(object.getUserPointer());
  if (object.getUserIndex() != kBodyObjectTag) return nullptr;
  auto* body = static_cast<BodyProxy*>(object.getUserPointer());
  if (body->solids.empty()) return nullptr;
  // The child shape's own pointer is used rather than an index into solids, because colliders
  // without a shape are left out of the compound and the numbering can differ.
  if (body->compound && childIndex >= 0 && childIndex < body->compound->getNumChildShapes())
    return static_cast<ColliderProxy*>(body->compound->getChildShape(childIndex)->getUserPointer());
  return body->solids.front();
}

Rigidbody* ColliderProxy::bodyComponent() const { return body ? body->body : nullptr; }

bool ColliderProxy::isTrigger() const { return collider->isTrigger(); }

bool ColliderProxy::movesFreely() const { return body && body->dynamic(); }

}  // namespace platform
