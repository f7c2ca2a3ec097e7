#pragma once
// What a ray cast found: the nearest collider along the ray.

#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;

  GameObject* gameObject() const;
  Transform* transform() const;
  Rigidbody* rigidbody() const;  // the body the collider belongs to, if any
};

}  // namespace platform
