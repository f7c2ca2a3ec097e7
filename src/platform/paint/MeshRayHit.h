#pragma once
// Where a ray meets a mesh as it is now (after deformation and blend shapes written into its
// positions): the nearest triangle, the world point and the texture coordinate there.

#include "platform/core/Math.h"
#include "platform/mesh/MeshData.h"
#include "platform/physics/Ray.h"

namespace platform {

struct MeshHit {
  Vec3 point;       // world space
  float distance = 0;  // along the ray, world units
  Vec2 uv;
  int triangle = -1;
};

bool rayHitsMesh(const Ray& worldRay, const MeshData& mesh, const Mat4& localToWorld, MeshHit& hit);

}  // namespace platform
