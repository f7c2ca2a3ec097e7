/*
 * Finds the other object through the other collider, which must be set.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace platform {

GameObject& Collision::gameObject() const { return collider->gameObject(); }

}  // namespace platform
