/*
 * Turns a profile around the y axis into a mesh: each profile point becomes a ring of vertices,
 * and neighbouring rings are joined by two triangles per segment, so the vertex order must match
 * the index arithmetic at the end.
 */
#include "platform/mesh/Lathe.h"

#include <algorithm>

namespace platform {

namespace {

// Right-hand normal of the profile's travel direction, from its neighbours.
Vec2 profileNormal(std::span<const Vec2> profile, size_t k) {
  // An end point stands in for its missing neighbour. A profile going straight up, d = (0, 1),
  // gets the normal (1, 0), away from the axis.
  const Vec2 ahead = profile[std::min(k + 1, profile.size() - 1)];
  const Vec2 behind = profile[k == 0 ? 0 : k - 1];
  const Vec2 d = ahead - behind;
  return Vec2{d.y, -d.x}.normalized();
}

float profileLength(std::span<const Vec2> profile) {
  float length = 0;
  for (size_t k = 1; k < profile.size(); ++k) length += (profile[k] - profile[k - 1]).length();
  return length;
}

}  // namespace

MeshData makeLathe(std::span<const Vec2> profile, int segments) {
  MeshData m;
  m.name = "Lathe";
  segments = std::max(segments, 3);
  if (profile.size() < 2) return m;
  const float total = std::max(profileLength(profile), 1e-6f);
  float travelled = 0;
  for (size_t k = 0; k < profile.size(); ++k) {
    if (k > 0) travelled += (profile[k] - profile[k - 1]).length();
    const Vec2 n = profileNormal(profile, k);
    // The last column repeats the first one's place with u = 1 instead of 0, so the texture does
    // not run backwards across the closing segment.
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(phi), s = std::sin(phi);
      m.positions.push_back({profile[k].x * c, profile[k].y, profile[k].x * s});
      m.normals.push_back(Vec3{n.x * c, n.y, n.x * s}.normalized());
      m.uvs.push_back({static_cast<float>(j) / static_cast<float>(segments), 1 - travelled / total});
    }
  }
  const auto ring = static_cast<uint32_t>(segments + 1);
  for (uint32_t k = 0; k + 1 < profile.size(); ++k)
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      // With 3 segments a ring has 4 vertices: k = 1, j = 2 gives a = 6, b = 7, c = 10, d = 11.
      const uint32_t a = k * ring + j, b = a + 1, c = a + ring, d = c + 1;
      m.indices.insert(m.indices.end(), {a, d, b, a, c, d});
    }
  m.markChanged();
  return m;
}

}  // namespace platform
