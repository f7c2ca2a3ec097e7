#pragma once
// Ray casts into the physics world of the current scene, and its gravity.

#include <limits>

#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

enum class QueryTriggers { Collide, Ignore };

class Physics {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr int kAllLayers = ~0;
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  // The nearest collider along the ray within maxDistance on the layers in layerMask.
  static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kUnlimited,
                      int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
  static bool raycast(const Ray& ray, float maxDistance = kUnlimited, int layerMask = kDefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kUnlimited,
                      int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
  static bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kUnlimited,
                      int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);

  // (0, -9.81, 0) in every new world.
  static Vec3 gravity();
  static void setGravity(Vec3 gravity);
};

}  // namespace platform
