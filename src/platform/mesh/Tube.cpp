/*
 * Sweeps a ring of vertices along a path and joins neighbouring rings with quads, then adds a flat
 * fan at each end if caps are wanted. The vertex layout is fixed by the point count and the shape:
 * body rings first, then the start cap, then the end cap. Vertices, UVs and indices are written
 * separately against that layout, which lets an update rewrite positions and normals alone. A
 * change to the layout has to be made in all three writers and in the vertex count.
 */
#include "platform/mesh/Tube.h"

#include <algorithm>

namespace platform {

namespace {

int sidesOf(const TubeShape& shape) { return std::max(shape.sides, 3); }

// Each ring has one vertex more than it has sides: the last repeats the first position so that u
// can end at 1 there instead of jumping back to 0.
size_t bodyVertexCount(size_t points, int sides) { return points * static_cast<size_t>(sides + 1); }

size_t vertexCount(size_t points, const TubeShape& shape) {
  const int sides = sidesOf(shape);
  // A cap is a centre plus its own ring, because its flat normals cannot be shared with the body.
  // With 12 sides that is 14 vertices per cap.
  return bodyVertexCount(points, sides) + (shape.capEnds ? 2 * static_cast<size_t>(sides + 2) : 0);
}

Vec3 tangentAt(std::span<const Vec3> path, size_t k) {
  // Inside the path this is the direction between both neighbours; at an end the index clamps and
  // the one adjoining segment decides.
  const Vec3 ahead = path[std::min(k + 1, path.size() - 1)];
  const Vec3 behind = path[k == 0 ? 0 : k - 1];
  Vec3 t = (ahead - behind).normalized();
  return t == Vec3{} ? Vec3::forward() : t;
}

Vec3 anyPerpendicular(Vec3 t) {
  // A helper nearly parallel to the tangent would make the cross product vanish, so steep tangents
  // use the x axis instead.
  Vec3 helper = std::fabs(t.y) < 0.9f ? Vec3::up() : Vec3::right();
  return cross(helper, t).normalized();
}

// Carries the previous ring's orientation along the path, so the tube does not twist.
Vec3 transported(Vec3 previousNormal, Vec3 tangent) {
  // Removes the part of the old normal that lies along the new tangent. If nothing is left, a
  // fresh perpendicular is picked.
  Vec3 n = (previousNormal - tangent * dot(previousNormal, tangent)).normalized();
  return n == Vec3{} ? anyPerpendicular(tangent) : n;
}

void writeRing(MeshData& m, size_t first, Vec3 centre, Vec3 normal, Vec3 binormal, float radius, int sides,
               const Vec3* capNormal) {
  for (int s = 0; s <= sides; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
    const Vec3 dir = normal * std::cos(a) + binormal * std::sin(a);
    m.positions[first + static_cast<size_t>(s)] = centre + dir * radius;
    m.normals[first + static_cast<size_t>(s)] = capNormal ? *capNormal : dir;
  }
}

void writeVertices(MeshData& m, std::span<const Vec3> path, const TubeShape& shape, std::span<const float> radii) {
  const int sides = sidesOf(shape);
  const size_t ring = static_cast<size_t>(sides + 1);
  auto radiusAt = [&](size_t k) { return radii.size() == path.size() ? radii[k] : shape.radius; };
  Vec3 normal = anyPerpendicular(tangentAt(path, 0));
  Vec3 firstNormal, firstBinormal, lastNormal, lastBinormal;
  for (size_t k = 0; k < path.size(); ++k) {
    const Vec3 t = tangentAt(path, k);
    normal = transported(normal, t);
    const Vec3 binormal = cross(t, normal);
    writeRing(m, k * ring, path[k], normal, binormal, radiusAt(k), sides, nullptr);
    // The end frames are kept so that each cap ring lands exactly on the body ring it closes.
    if (k == 0) firstNormal = normal, firstBinormal = binormal;
    lastNormal = normal, lastBinormal = binormal;
  }
  if (!shape.capEnds) return;
  size_t at = bodyVertexCount(path.size(), sides);
  const Vec3 back = -tangentAt(path, 0), front = tangentAt(path, path.size() - 1);
  m.positions[at] = path.front();
  m.normals[at] = back;
  writeRing(m, at + 1, path.front(), firstNormal, firstBinormal, radiusAt(0), sides, &back);
  at += ring + 1;
  m.positions[at] = path.back();
  m.normals[at] = front;
  writeRing(m, at + 1, path.back(), lastNormal, lastBinormal, radiusAt(path.size() - 1), sides, &front);
}

void writeIndices(MeshData& m, size_t points, const TubeShape& shape) {
  const int sides = sidesOf(shape);
  const auto ring = static_cast<uint32_t>(sides + 1);
  for (uint32_t k = 0; k + 1 < points; ++k)
    for (uint32_t s = 0; s < static_cast<uint32_t>(sides); ++s) {
      const uint32_t a = k * ring + s, b = a + 1, c = a + ring, d = c + 1;
      m.indices.insert(m.indices.end(), {a, d, c, a, b, d});
    }
  if (!shape.capEnds) return;
  const auto start = static_cast<uint32_t>(bodyVertexCount(points, sides));
  const uint32_t end = start + ring + 1;
  for (uint32_t s = 0; s < static_cast<uint32_t>(sides); ++s) {
    // The two caps face opposite ways, so their fans wind in opposite orders.
    m.indices.insert(m.indices.end(), {start, start + 2 + s, start + 1 + s});
    m.indices.insert(m.indices.end(), {end, end + 1 + s, end + 2 + s});
  }
}

void writeUvs(MeshData& m, size_t points, const TubeShape& shape) {
  const int sides = sidesOf(shape);
  for (size_t k = 0; k < points; ++k)
    for (int s = 0; s <= sides; ++s)
      m.uvs[k * static_cast<size_t>(sides + 1) + static_cast<size_t>(s)] = {
          static_cast<float>(s) / static_cast<float>(sides), static_cast<float>(k) / static_cast<float>(points - 1)};
  // Cap vertices all sample the middle of the texture.
  for (size_t i = bodyVertexCount(points, sides); i < m.uvs.size(); ++i) m.uvs[i] = {0.5f, 0.5f};
}

}  // namespace

MeshData makeTube(std::span<const Vec3> path, const TubeShape& shape, std::span<const float> radii) {
  MeshData m;
  m.name = "Tube";
  if (path.size() < 2) return m;
  const size_t n = vertexCount(path.size(), shape);
  m.positions.resize(n);
  m.normals.resize(n);
  m.uvs.resize(n);
  writeVertices(m, path, shape, radii);
  writeUvs(m, path.size(), shape);
  writeIndices(m, path.size(), shape);
  m.markChanged();
  return m;
}

bool updateTube(MeshData& tube, std::span<const Vec3> path, const TubeShape& shape, std::span<const float> radii) {
  // Everything is checked before the first write. Indices and UVs stay as they are, since they
  // depend on the counts and not on where the path runs.
  if (path.size() < 2 || tube.positions.size() != vertexCount(path.size(), shape) ||
      tube.normals.size() != tube.positions.size())
    return false;
  writeVertices(tube, path, shape, radii);
  tube.markChanged();
  return true;
}

}  // namespace platform
