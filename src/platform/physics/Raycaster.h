#pragma once
// The nearest collider along a ray (physics internals only).

#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class PhysicsScene;

struct RaycastQuery {
  Ray ray;
  float maxDistance = 0;
  int layerMask = 0;
  bool hitTriggers = true;
};

class Raycaster {
 public:
  static bool nearest(PhysicsScene& scene, const RaycastQuery& query, RaycastHit* hit);
};

}  // namespace platform
