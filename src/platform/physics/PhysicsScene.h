#pragma once
// The Bullet world and what it is made of (physics internals only): one per engine world.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"
#include "platform/physics/ObjectKind.h"

namespace platform {

class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  Vec3 gravity() const;
  void setGravity(Vec3 gravity);

  void add(btRigidBody& body, ObjectKind kind);
  void add(btCollisionObject& object, ObjectKind kind);
  void remove(btCollisionObject& object);
  // After a script placed a static object somewhere else.
  void placed(btCollisionObject& object);
  // Wakes sleeping bodies whose bounds touch the object's (its support moved or went away).
  void wakeBodiesTouching(const btCollisionObject& object);

  void step(float seconds);

  // The longest a ray from origin can usefully be: past it there is nothing to hit.
  float reachFrom(Vec3 origin) const;

  btDiscreteDynamicsWorld& world() { return *world_; }
  const btDiscreteDynamicsWorld& world() const { return *world_; }
  btCollisionDispatcher& dispatcher() { return *dispatcher_; }

 private:
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace platform
