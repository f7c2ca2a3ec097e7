#pragma once
// Base of every collider: the shape an object presents to the physics world, to ray casts and to
// the pointer. Without a body (here or on a parent) it is static and follows its transform.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/ColliderGeometry.h"

namespace platform {

class PhysicsSystem;
class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
 public:
  static void describe(TypeBuilder<Collider>& t);

  // A trigger reports overlaps (trigger enter and exit) and never pushes anything.
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);

  // The body this collider moves with: one on its own object or the nearest parent, if live.
  Rigidbody* attachedRigidbody() const;
  // The shape's centre in world space.
  Vec3 worldCenter() const;

  virtual ColliderGeometry geometry() const = 0;

  void onEnable() override;
  void onDisable() override;

 protected:
  // Subclasses call this when their shape changed while live.
  void shapeChanged();

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;
  ColliderProxy* proxy_ = nullptr;
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0;
};

// Shared field checks of the collider types.
std::string mustBePositive(Vec3 v);
std::string mustBePositive(float v);
std::string mustNotBeNegative(float v);

}  // namespace platform
