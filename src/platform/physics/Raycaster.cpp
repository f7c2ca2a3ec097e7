/*
 * Casts a ray through Bullet's world and reports the closest collider that the query accepts.
 * nearest() cuts the ray to a length the scene can reach, NearestCallback filters and keeps hits
 * during the test, and the winning fraction is then turned back into distance and point.
 */
#include "platform/physics/Raycaster.h"

#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/PhysicsScene.h"

namespace platform {

namespace {

class NearestCallback : public btCollisionWorld::RayResultCallback {
 public:
  explicit NearestCallback(const RaycastQuery& q) : query_(q) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact surfaces and normals
  }

  ColliderProxy* found = nullptr;
  btVector3 normal;

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* c = ColliderProxy::of(*r.m_collisionObject, part);
    // A refused collider leaves the closest fraction as it was, so the ray passes through it and
    // can still find what lies behind.
    if (!c || !accepts(*c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    found = c;
    return r.m_hitFraction;
  }

 private:
  bool accepts(const ColliderProxy& c) const {
    if (c.collider->isTrigger() && !query_.hitTriggers) return false;
    int layer = c.collider->gameObject().layer();
    // The range is checked first because shifting an int by a negative count or by 32 is
    // undefined; layer 3 tests the bit of value 8.
    return layer >= 0 && layer < 32 && (query_.layerMask & (1 << layer)) != 0;
  }

  const RaycastQuery& query_;
};

}  // namespace

bool Raycaster::nearest(PhysicsScene& scene, const RaycastQuery& q, RaycastHit* hit) {
  float length = std::min(q.maxDistance, scene.reachFrom(q.ray.origin));
  // Written as a negation so that a NaN length is refused too.
  if (!(length > 0)) return false;
  btVector3 from = toBt(q.ray.origin);
  btVector3 to = toBt(q.ray.getPoint(length));
  NearestCallback callback(q);
  scene.world().rayTest(from, to, callback);
  if (!callback.found) return false;
  if (hit) {
    hit->collider = callback.found->collider;
    // The fraction counts along the shortened ray: 0.25 of a length of 40 is a distance of 10.
    hit->distance = callback.m_closestHitFraction * length;
    hit->point = q.ray.getPoint(hit->distance);
    hit->normal = fromBt(callback.normal).normalized();
  }
  return true;
}

}  // namespace platform
