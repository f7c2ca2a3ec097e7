/*
 * Tests a ray against every triangle of a mesh and keeps the nearest hit. The ray is moved into
 * the mesh's local space once, so vertices need no transforming, and only the final point goes
 * back to world space. On a miss the caller's hit is left untouched.
 */
#include "platform/paint/MeshRayHit.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

// Moller-Trumbore, both faces: the distance along the ray and the barycentric weights of v1, v2.
bool hitTriangle(Vec3 origin, Vec3 dir, Vec3 v0, Vec3 v1, Vec3 v2, float& t, float& b1, float& b2) {
  const Vec3 e1 = v1 - v0, e2 = v2 - v0;
  const Vec3 p = cross(dir, e2);
  const float det = dot(e1, p);
  // A determinant near zero means the ray runs parallel to the triangle or the triangle has no
  // area. Its sign is not tested, which is what lets back faces count.
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  const Vec3 s = origin - v0;
  b1 = dot(s, p) * inv;
  if (b1 < 0 || b1 > 1) return false;
  const Vec3 q = cross(s, e1);
  b2 = dot(dir, q) * inv;
  if (b2 < 0 || b1 + b2 > 1) return false;
  t = dot(e2, q) * inv;
  return t >= 0;
}

}  // namespace

bool rayHitsMesh(const Ray& worldRay, const MeshData& mesh, const Mat4& localToWorld, MeshHit& hit) {
  const Mat4 toLocal = localToWorld.inverse();
  const Vec3 origin = toLocal.multiplyPoint3x4(worldRay.origin);
  // Deliberately not normalized: t then means the same along the local and the world ray, even
  // when the object is scaled.
  const Vec3 dir = toLocal.multiplyVector(worldRay.direction);
  const bool hasUv = mesh.uvs.size() == mesh.positions.size();
  float best = std::numeric_limits<float>::infinity();
  const size_t n = mesh.indices.size() / 3 * 3;
  for (size_t i = 0; i < n; i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= mesh.positions.size() || b >= mesh.positions.size() || c >= mesh.positions.size()) continue;
    float t, b1, b2;
    if (!hitTriangle(origin, dir, mesh.positions[a], mesh.positions[b], mesh.positions[c], t, b1, b2) || t >= best)
      continue;
    best = t;
    hit.triangle = static_cast<int>(i / 3);
    if (hasUv) {
      // The three weights sum to 1: b1 = 0.25 and b2 = 0.25 leave 0.5 for the first corner.
      const float b0 = 1 - b1 - b2;
      hit.uv = mesh.uvs[a] * b0 + mesh.uvs[b] * b1 + mesh.uvs[c] * b2;
    }
  }
  if (!std::isfinite(best)) return false;
  hit.point = localToWorld.multiplyPoint3x4(origin + dir * best);
  hit.distance = (hit.point - worldRay.origin).length();
  return true;
}

}  // namespace platform
