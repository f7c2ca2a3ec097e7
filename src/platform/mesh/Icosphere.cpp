/*
 * Makes a sphere mesh by starting from an icosahedron, splitting it level by level and renumbering
 * its vertices before they are written to a MeshData. The steps work on a unit sphere and the
 * radius is applied only at the end, so each point also serves as its own normal. Renumbering
 * comes after the last split because subdivide appends its midpoints to the end of the point list.
 */
#include "platform/mesh/Icosphere.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace platform {
namespace {

using Triangle = std::array<uint32_t, 3>;

struct UnitSphereMesh {
  std::vector<Vec3> points;  // on the unit sphere
  std::vector<Triangle> triangles;
};

UnitSphereMesh icosahedron() {
  // The golden ratio, which makes the thirty edges between the corners below equal in length.
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  UnitSphereMesh m;
  m.points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
              {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (Vec3& p : m.points) p = p.normalized();
  // Wound so that cross(b - a, c - a) points away from the centre.
  m.triangles = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                 {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                 {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  return m;
}

// Splits every triangle into four, sharing each edge's midpoint between its two triangles.
// Children follow their parent, so triangles close in the list stay close on the sphere.
void subdivide(UnitSphereMesh& m) {
  std::unordered_map<uint64_t, uint32_t> midpointOfEdge;
  // On a closed surface each edge belongs to two triangles, so there are 3/2 edges per triangle:
  // 20 triangles have 30, and the first split goes from 12 points to 42.
  midpointOfEdge.reserve(m.triangles.size() * 3 / 2);
  auto midpoint = [&](uint32_t a, uint32_t b) {
    uint64_t key = (uint64_t{std::min(a, b)} << 32) | std::max(a, b);
    auto [it, inserted] = midpointOfEdge.try_emplace(key, static_cast<uint32_t>(m.points.size()));
    // The middle of a straight edge lies inside the sphere; normalizing pushes it out to the
    // surface.
    if (inserted) m.points.push_back(((m.points[a] + m.points[b]) * 0.5f).normalized());
    return it->second;
  };
  std::vector<Triangle> children;
  children.reserve(m.triangles.size() * 4);
  for (const Triangle& tri : m.triangles) {
    uint32_t ab = midpoint(tri[0], tri[1]), bc = midpoint(tri[1], tri[2]), ca = midpoint(tri[2], tri[0]);
    children.push_back({tri[0], ab, ca});
    children.push_back({ab, tri[1], bc});
    children.push_back({ca, bc, tri[2]});
    children.push_back({ab, bc, ca});
  }
  m.triangles = std::move(children);
}

// Renumbers vertices in the order the triangle list first reaches them.
void numberByFirstUse(UnitSphereMesh& m) {
  constexpr uint32_t kUnseen = UINT32_MAX;
  std::vector<uint32_t> newIndex(m.points.size(), kUnseen);
  std::vector<Vec3> points;
  points.reserve(m.points.size());
  for (Triangle& tri : m.triangles)
    for (uint32_t& v : tri) {
      // Without subdivision the first triangle, 0, 11, 5, becomes 0, 1, 2 and the next, 0, 5, 1,
      // becomes 0, 2, 3.
      if (newIndex[v] == kUnseen) {
        newIndex[v] = static_cast<uint32_t>(points.size());
        points.push_back(m.points[v]);
      }
      v = newIndex[v];
    }
  m.points = std::move(points);
}

Vec2 longitudeLatitude(Vec3 unit) {
  // u is 0.5 towards +z and 0.75 towards +x; v runs from 0 at the bottom to 1 at the top. The
  // clamp is there because rounding can leave y just beyond 1, where asin gives NaN.
  float u = 0.5f + std::atan2(unit.x, unit.z) / (2.0f * kPi);
  float v = 0.5f + std::asin(std::clamp(unit.y, -1.0f, 1.0f)) / kPi;
  return {u, v};
}

}  // namespace

MeshData makeIcosphere(int subdivisions, float radius) {
  subdivisions = std::clamp(subdivisions, 0, kMaxIcosphereSubdivisions);
  UnitSphereMesh sphere = icosahedron();
  for (int level = 0; level < subdivisions; ++level) subdivide(sphere);
  numberByFirstUse(sphere);

  MeshData mesh;
  mesh.name = "Icosphere";
  mesh.positions.reserve(sphere.points.size());
  mesh.normals.reserve(sphere.points.size());
  mesh.uvs.reserve(sphere.points.size());
  for (Vec3 p : sphere.points) {
    mesh.positions.push_back(p * radius);
    mesh.normals.push_back(p);
    mesh.uvs.push_back(longitudeLatitude(p));
  }
  mesh.indices.reserve(sphere.triangles.size() * 3);
  for (const Triangle& tri : sphere.triangles) mesh.indices.insert(mesh.indices.end(), tri.begin(), tri.end());
  return mesh;
}

}  // namespace platform
