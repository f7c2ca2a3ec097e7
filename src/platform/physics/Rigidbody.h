#pragma once
// A body that the physics world moves: it falls, is pushed by forces and by other bodies, and
// carries the colliders of its object (and of children without a body of their own). Kinematic
// bodies are moved by their transform and push others without being pushed.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/ForceMode.h"

namespace platform {

class PhysicsSystem;
struct BodyProxy;

class Rigidbody : public Component {
 public:
  static void describe(TypeBuilder<Rigidbody>& t);

  float mass() const { return mass_; }
  void setMass(float mass);  // positive
  // Linear and angular drag: velocity lost per second (0: none).
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool kinematic);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);

  Vec3 velocity() const;
  void setVelocity(Vec3 velocity);
  // Radians per second about each world axis.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 velocity);

  // The object's pose as the body holds it; setting it moves body and transform at once.
  Vec3 position() const;
  void setPosition(Vec3 position);
  Quat rotation() const;
  void setRotation(Quat rotation);
  Vec3 worldCenterOfMass() const;

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // A force given in the body's own axes.
  void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // A push away from position that fades linearly to nothing at radius (a radius of 0 pushes
  // at full strength at any distance). upwardsModifier lowers the apparent centre of the blast.
  void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void wakeUp();
  void sleep();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;
  bool refuseNonFinite(Vec3 v, const char* what) const;
  void changed();

  PhysicsSystem* system_ = nullptr;
  BodyProxy* proxy_ = nullptr;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  // Kept while the body is out of the world (and the initial values from scene data).
  Vec3 velocity_;
  Vec3 angularVelocity_;
};

}  // namespace platform
