#pragma once
// A collision as one of the two objects sees it: the other side and where they touched.

#include "platform/core/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // from the other side towards this one
  float separation = 0;  // negative when they overlap
};

struct Collision {
  static constexpr int kMaxContacts = 4;

  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  Vec3 relativeVelocity;           // this side's velocity minus the other's, just before they met
  ContactPoint contacts[kMaxContacts];
  int contactCount = 0;

  GameObject& gameObject() const;  // the other object
};

}  // namespace platform
