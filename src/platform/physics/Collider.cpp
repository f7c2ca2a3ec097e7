/*
 * Keeps the surface settings common to colliders and ties each one to the physics system while it
 * is enabled. onEnable() looks up the system and registers the collider; later changes go through
 * shapeChanged() to that system until onDisable() signs it off. The setters refuse bad values with
 * a log line and keep the old ones.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

std::string mustBePositive(Vec3 v) {
  bool ok = std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && v.x > 0 && v.y > 0 && v.z > 0;
  return ok ? "" : "every part of the size must be a positive number";
}

// The comparison alone turns away NaN, but infinity would pass it, hence isfinite.
std::string mustBePositive(float v) { return std::isfinite(v) && v > 0 ? "" : "must be a positive number"; }

std::string mustNotBeNegative(float v) { return std::isfinite(v) && v >= 0 ? "" : "must not be negative"; }

void Collider::describe(TypeBuilder<Collider>& t) {
  t.field("isTrigger", &Collider::isTrigger_);
  t.field("friction", &Collider::friction_, [](float v) { return mustNotBeNegative(v); });
  t.field("bounciness", &Collider::bounciness_, [](float v) { return mustNotBeNegative(v); });
}

void Collider::setTrigger(bool trigger) {
  // Setting the same value again must not cause a needless rebuild.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider::setFriction(float friction) {
  if (!std::isfinite(friction) || friction < 0) {
    Log::error("Collider of \"" + gameObject().name() + "\": friction must not be negative");
    return;
  }
  friction_ = friction;
  shapeChanged();
}

void Collider::setBounciness(float bounciness) {
  if (!std::isfinite(bounciness) || bounciness < 0) {
    Log::error("Collider of \"" + gameObject().name() + "\": bounciness must not be negative");
    return;
  }
  bounciness_ = bounciness;
  shapeChanged();
}

Vec3 Collider::worldCenter() const { return transform().transformPoint(geometry().center); }

Rigidbody* Collider::attachedRigidbody() const { return proxy_ ? proxy_->bodyComponent() : nullptr; }

void Collider::onEnable() {
  system_ = World::current().system<PhysicsSystem>();
  if (system_) system_->colliderEnabled(*this);
}

void Collider::onDisable() {
  if (system_) system_->colliderDisabled(*this);
  // Cleared only after the system has been told; from here on shapeChanged() does nothing.
  system_ = nullptr;
}

// Quiet before the collider is live or has a proxy, so setters can be called at that time too.
void Collider::shapeChanged() {
  if (system_ && proxy_) system_->colliderChanged(*this);
}

}  // namespace platform
