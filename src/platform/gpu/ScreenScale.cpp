/*
 * Wraps the mesh's box in a sphere, carries it into view space and divides the projection's
 * vertical scale by clip w at the sphere's nearest point. Using the largest axis scale keeps the
 * sphere around the box when the mesh is stretched unevenly.
 */
#include "platform/gpu/ScreenScale.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float largestAxisScale(const Mat4& m) {
  auto column = [&](int c) { return Vec3{m.at(0, c), m.at(1, c), m.at(2, c)}.length(); };
  return std::max({column(0), column(1), column(2)});
}

}  // namespace

float pixelsPerMeshUnit(const Mat4& projection, const Mat4& view, const Mat4& world, Vec3 lo, Vec3 hi,
                        int viewportHeight) {
  constexpr float kFullDetail = 1e6f;
  const float scale = largestAxisScale(world);
  const Vec3 centre = world.multiplyPoint3x4((lo + hi) * 0.5f);
  const float radius = (hi - lo).length() * 0.5f * scale;
  const Vec3 inView = view.multiplyPoint3x4(centre);
  // Clip w is linear in view depth: w = a * z + b (perspective: a = 1, b = 0; orthographic: 0, 1).
  const float a = projection.at(3, 2), b = projection.at(3, 3);
  // At depth 10 with radius 2, a perspective camera (a = 1, b = 0) gets w = 8; an orthographic one
  // gets 1 at any depth.
  const float nearestW = a * (inView.z - std::copysign(radius, a)) + b;
  if (nearestW <= 1e-4f) return kFullDetail;
  const float pixelsPerWorldUnit = 0.5f * static_cast<float>(viewportHeight) * std::fabs(projection.at(1, 1)) / nearestW;
  return pixelsPerWorldUnit * scale;
}

}  // namespace platform
