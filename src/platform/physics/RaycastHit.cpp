/*
 * Reaches the object, transform and body of a hit through its collider; a hit without a collider
 * gives null for each.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace platform {

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace platform
