/*
 * Forwards ray casts and gravity to the physics system of the current world. The raycast forms
 * differ only in how the ray is given and whether a hit is wanted, and they all end in cast().
 * With no world or no system, casts miss and gravity reads as its default.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

namespace {

// Looked up on each call, so no pointer is kept across a change of world.
PhysicsSystem* physics() { return World::exists() ? World::current().system<PhysicsSystem>() : nullptr; }

bool cast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask, QueryTriggers triggers) {
  PhysicsSystem* p = physics();
  if (!p) return false;
  return p->raycast({ray, maxDistance, layerMask, triggers == QueryTriggers::Collide}, hit);
}

}  // namespace

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers) {
  return cast(ray, &hit, maxDistance, layerMask, triggers);
}

bool Physics::raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers) {
  return cast(ray, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  return cast(Ray(origin, direction), &hit, maxDistance, layerMask, triggers);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggers triggers) {
  return cast(Ray(origin, direction), nullptr, maxDistance, layerMask, triggers);
}

Vec3 Physics::gravity() {
  PhysicsSystem* p = physics();
  return p ? p->gravity() : Vec3{0, -9.81f, 0};
}

// Without a physics system the value is dropped, not kept for a later world.
void Physics::setGravity(Vec3 gravity) {
  if (PhysicsSystem* p = physics()) p->setGravity(gravity);
}

}  // namespace platform
