/*
 * Keeps the settings of a body and steers its Bullet counterpart. Setters of mass, drag and the
 * flags store the value and report it through changed(), while velocities, forces and sleep act on
 * the Bullet body behind proxy_ directly. Poses go to the transform first and then to the
 * PhysicsSystem. system_ is set only between onEnable() and onDisable(); outside that span setters
 * still store their values, and forces have no effect without a body in the world.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

// A check returns an empty text for a good value and the complaint otherwise; the setters below
// test the same functions with empty().
void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
  t.field("mass", &Rigidbody::mass_, [](float v) { return mustBePositive(v); });
  t.field("drag", &Rigidbody::drag_, [](float v) { return mustNotBeNegative(v); });
  t.field("angularDrag", &Rigidbody::angularDrag_, [](float v) { return mustNotBeNegative(v); });
  t.field("useGravity", &Rigidbody::useGravity_);
  t.field("isKinematic", &Rigidbody::isKinematic_);
  t.field("freezeRotation", &Rigidbody::freezeRotation_);
  t.field("velocity", &Rigidbody::velocity_, [](Vec3 v) { return isFinite(v) ? "" : "expected finite numbers"; });
  t.field("angularVelocity", &Rigidbody::angularVelocity_,
          [](Vec3 v) { return isFinite(v) ? "" : "expected finite numbers"; });
}

REGISTER_TYPE(Rigidbody);

void Rigidbody::onEnable() {
  system_ = World::current().system<PhysicsSystem>();
  if (system_) system_->bodyEnabled(*this);
}

void Rigidbody::onDisable() {
  if (system_) system_->bodyDisabled(*this);
  // Cleared only after the report, so that later setters just store their values.
  system_ = nullptr;
}

// True means refused and already logged, so callers return at once and keep their old state.
bool Rigidbody::refuseNonFinite(Vec3 v, const char* what) const {
  if (isFinite(v)) return false;
  Log::error(std::string("Rigidbody of \"") + gameObject().name() + "\": " + what + " is not a number; refused");
  return true;
}

void Rigidbody::changed() {
  if (system_) system_->bodyChanged(*this);
}

void Rigidbody::setMass(float mass) {
  if (!mustBePositive(mass).empty()) {
    Log::error("Rigidbody of \"" + gameObject().name() + "\": the mass must be a positive number");
    return;
  }
  mass_ = mass;
  changed();
}

void Rigidbody::setDrag(float drag) {
  if (!mustNotBeNegative(drag).empty()) return;
  drag_ = drag;
  changed();
}

void Rigidbody::setAngularDrag(float drag) {
  if (!mustNotBeNegative(drag).empty()) return;
  angularDrag_ = drag;
  changed();
}

void Rigidbody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  changed();
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  changed();
}

void Rigidbody::setFreezeRotation(bool freeze) {
  if (freeze == freezeRotation_) return;
  freezeRotation_ = freeze;
  changed();
}

// Bullet's value comes first because the simulation changes it; the stored one answers while there
// is no Bullet body.
Vec3 Rigidbody::velocity() const { return proxy_ && proxy_->rigid ? fromBt(proxy_->rigid->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vec3 v) {
  if (refuseNonFinite(v, "the velocity")) return;
  // Stored before the checks below, so the value is kept even when there is no Bullet body or the
  // body is kinematic.
  velocity_ = v;
  if (!proxy_ || !proxy_->rigid || isKinematic_) return;
  proxy_->rigid->setLinearVelocity(toBt(v));
  // Bullet does not move a sleeping body, so without waking it the new velocity would have no
  // effect.
  proxy_->rigid->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  return proxy_ && proxy_->rigid ? fromBt(proxy_->rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 v) {
  if (refuseNonFinite(v, "the angular velocity")) return;
  angularVelocity_ = v;
  // With frozen rotation the value is stored but does not reach Bullet.
  if (!proxy_ || !proxy_->rigid || isKinematic_ || freezeRotation_) return;
  proxy_->rigid->setAngularVelocity(toBt(v));
  proxy_->rigid->activate(true);
}

Vec3 Rigidbody::position() const { return proxy_ && proxy_->inWorld ? proxy_->objectPose().position : transform().position(); }

void Rigidbody::setPosition(Vec3 p) {
  if (refuseNonFinite(p, "the position")) return;
  // The transform must be set before bodyPlaced(), which expects to find the new pose there.
  transform().setPosition(p);
  if (system_) system_->bodyPlaced(*this);
}

Quat Rigidbody::rotation() const { return proxy_ && proxy_->inWorld ? proxy_->objectPose().rotation : transform().rotation(); }

void Rigidbody::setRotation(Quat q) {
  if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) {
    Log::error("Rigidbody of \"" + gameObject().name() + "\": the rotation is not a number; refused");
    return;
  }
  transform().setRotation(q);
  if (system_) system_->bodyPlaced(*this);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  // Counts on inWorld implying that rigid exists; without a body in the world the object's
  // position stands in for the centre of mass.
  return proxy_ && proxy_->inWorld ? fromBt(proxy_->rigid->getCenterOfMassPosition()) : transform().position();
}

namespace {

// A body that a force can move: in the world and not kinematic.
btRigidBody* pushable(BodyProxy* proxy, bool kinematic) {
  return proxy && proxy->inWorld && !kinematic ? proxy->rigid.get() : nullptr;
}

}  // namespace

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (refuseNonFinite(force, "the force")) return;
  btRigidBody* rigid = pushable(proxy_, isKinematic_);
  if (!rigid) return;
  btVector3 f = toBt(force);
  // With mass 2 and a force of 10, Force accelerates by 5 and Acceleration by 10, since the mass
  // is multiplied in and Bullet divides it out again. Impulse changes the velocity by 5 at once,
  // VelocityChange by 10 whatever the mass.
  switch (mode) {
    case ForceMode::Force: rigid->applyCentralForce(f); break;
    case ForceMode::Acceleration: rigid->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: rigid->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rigid->setLinearVelocity(rigid->getLinearVelocity() + f); break;
  }
  rigid->activate(true);
}

// The rotation turns the force from the body's axes into the world axes that addForce() takes.
void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) { addForce(rotation() * force, mode); }

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (refuseNonFinite(torque, "the torque")) return;
  btRigidBody* rigid = pushable(proxy_, isKinematic_);
  if (!rigid || freezeRotation_) return;
  btVector3 t = toBt(torque);
  // Turning acceleration whatever the inertia: the torque that gives it, about the body's own axes.
  const btMatrix3x3& axes = rigid->getWorldTransform().getBasis();
  // The local inertia holds one value per body axis, so the vector is turned into body axes,
  // multiplied per axis and turned back. For an unrotated body with inertia 2 about x, an
  // acceleration of 3 about x needs a torque of 6.
  btVector3 forAcceleration = axes * ((axes.transpose() * t) * rigid->getLocalInertia());
  switch (mode) {
    case ForceMode::Force: rigid->applyTorque(t); break;
    case ForceMode::Acceleration: rigid->applyTorque(forAcceleration); break;
    case ForceMode::Impulse: rigid->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rigid->setAngularVelocity(rigid->getAngularVelocity() + t); break;
  }
  rigid->activate(true);
}

void Rigidbody::addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
      refuseNonFinite(centre, "the explosion centre"))
    return;
  if (!pushable(proxy_, isKinematic_)) return;
  // A lower centre lifts what it throws.
  Vec3 from = centre - Vec3::up() * upwardsModifier;
  Vec3 away = worldCenterOfMass() - from;
  // Measured from the real centre, not the lowered one, so upwardsModifier changes the direction
  // of the push but not its strength.
  float distance = (worldCenterOfMass() - centre).length();
  if (radius > 0 && distance >= radius) return;
  // With radius 10, a body 4 away gets a share of 0.6, so a force of 50 pushes with 30. A radius
  // of zero or below gives the full force at any distance.
  float share = radius > 0 ? 1.0f - distance / radius : 1.0f;
  // A body right at the lowered centre has no direction to be pushed in, and normalizing a
  // near-zero vector would give nothing usable, so it goes up.
  Vec3 direction = away.sqrLength() > 1e-12f ? away.normalized() : Vec3::up();
  addForce(direction * (force * share), mode);
}

// A body without a Bullet counterpart counts as awake.
bool Rigidbody::isSleeping() const { return proxy_ && proxy_->rigid && !proxy_->rigid->isActive(); }

void Rigidbody::wakeUp() {
  if (proxy_ && proxy_->rigid && !isKinematic_) proxy_->rigid->activate(true);
}

void Rigidbody::sleep() {
  if (!proxy_ || !proxy_->rigid || isKinematic_) return;
  // Both velocities are cleared first; otherwise the body would go on with its old motion when
  // something wakes it.
  proxy_->rigid->setLinearVelocity(btVector3(0, 0, 0));
  proxy_->rigid->setAngularVelocity(btVector3(0, 0, 0));
  proxy_->rigid->setActivationState(ISLAND_SLEEPING);
}

}  // namespace platform
