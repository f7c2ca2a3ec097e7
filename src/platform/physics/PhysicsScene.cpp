/*
 * Owns the Bullet world with the parts it is built from, and wraps the operations done on it. Each
 * part is declared after those it points to, so destruction runs the other way and the world goes
 * first. Objects that are added are only borrowed: their owner must remove them before freeing
 * them.
 */
#include "platform/physics/PhysicsScene.h"

#include <cmath>

#include "platform/physics/BulletMath.h"

namespace platform {

namespace {

// Two touching surfaces behave like the average of the two, so a bouncy ball bounces on a dull floor.
btScalar averageOf(const btCollisionObject* a, const btCollisionObject* b, btScalar (btCollisionObject::*get)() const) {
  // Bounciness 0.8 on a floor with 0 gives 0.4, where Bullet's own product of the two would give
  // 0.
  return ((a->*get)() + (b->*get)()) * 0.5f;
}
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return averageOf(a, b, &btCollisionObject::getFriction);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return averageOf(a, b, &btCollisionObject::getRestitution);
}

// Leaves out the object that caused the search, and static or kinematic ones, which do not fall
// asleep and wake like moving bodies.
struct WakeCallback : btBroadphaseAabbCallback {
  const btCollisionObject* except;
  explicit WakeCallback(const btCollisionObject* e) : except(e) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object != except && !object->isStaticOrKinematicObject()) object->activate(true);
    return true;
  }
};

// Bullet fills pools of 4096 contact manifolds and 4096 pair algorithms up front (4 MB written,
// so resident, in every scene); a busy scene of ours has a few hundred pairs touching, and past
// its pool Bullet allocates each one on its own, with the same results.
constexpr int kPooledPairs = 512;

btDefaultCollisionConstructionInfo pooledPairs() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
  return info;
}

}  // namespace

PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(pooledPairs())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  // These hooks are global to Bullet, so they hold for all its worlds in the process. Setting them
  // again for another scene changes nothing.
  gCalculateCombinedFrictionCallback = &averageFriction;
  gCalculateCombinedRestitutionCallback = &averageRestitution;
  world_->setGravity(btVector3(0, -9.81f, 0));
}

PhysicsScene::~PhysicsScene() = default;

Vec3 PhysicsScene::gravity() const { return fromBt(world_->getGravity()); }

void PhysicsScene::setGravity(Vec3 gravity) { world_->setGravity(toBt(gravity)); }

void PhysicsScene::add(btRigidBody& body, ObjectKind kind) {
  world_->addRigidBody(&body, collisionGroup(kind), collisionMask(kind));
}

void PhysicsScene::add(btCollisionObject& object, ObjectKind kind) {
  world_->addCollisionObject(&object, collisionGroup(kind), collisionMask(kind));
}

// A rigid body must leave through removeRigidBody, which also takes it off the world's own list of
// bodies. upcast() gives null for a plain collision object.
void PhysicsScene::remove(btCollisionObject& object) {
  if (btRigidBody* body = btRigidBody::upcast(&object))
    world_->removeRigidBody(body);
  else
    world_->removeCollisionObject(&object);
}

// Refreshes the bounds at once, so a ray cast before the next step finds the object at its new
// place.
void PhysicsScene::placed(btCollisionObject& object) { world_->updateSingleAabb(&object); }

void PhysicsScene::wakeBodiesTouching(const btCollisionObject& object) {
  btVector3 low, high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  // Widened a little on each side, so a body resting with a small gap is found too.
  btVector3 slack(0.05f, 0.05f, 0.05f);
  WakeCallback wake(&object);
  broadphase_->aabbTest(low - slack, high + slack, wake);
}

// With zero substeps Bullet takes a single step of the given length and carries no left-over time
// to the next call.
void PhysicsScene::step(float seconds) { world_->stepSimulation(seconds, 0, seconds); }

// On each axis the farther side of the world's bounds counts, so the result reaches past the
// farthest corner. From x = 2 with bounds -10 to 4, the x part is 12, not 2.
float PhysicsScene::reachFrom(Vec3 origin) const {
  btVector3 low, high;
  broadphase_->getBroadphaseAabb(low, high);
  Vec3 far;
  for (int axis = 0; axis < 3; ++axis)
    far[axis] = std::max(std::fabs(origin[axis] - low[axis]), std::fabs(origin[axis] - high[axis]));
  return far.length() + 1.0f;
}

}  // namespace platform
