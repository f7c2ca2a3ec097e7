/*
 * Makes and shapes a closed tube around a line of points. The first call fixes the triangles and
 * texture coordinates, which depend only on the ring and side counts; shaping then rewrites just
 * positions and normals, so a moving strand can reuse its mesh. Ring vertices come first, ring by
 * ring, and a centre vertex for each end cap follows. Both calls must be given the same counts.
 */
#include "platform/rope/StrandMesh.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Any unit vector at right angles to t.
Vec3 perpendicularTo(Vec3 t) {
  // Crossing with a nearly parallel axis gives a tiny, unreliable vector, so a steep line uses the
  // right axis instead: straight down (0, -1, 0) yields (0, 0, 1).
  const Vec3 guess = std::fabs(t.y) < 0.9f ? Vec3::up() : Vec3::right();
  return cross(t, guess).normalized();
}

Vec3 tangentAt(std::span<const Vec3> c, size_t i) {
  const size_t n = c.size();
  // Inner points use the line between their two neighbours, which tilts a ring halfway into a
  // bend; the ends have only one link to go by.
  const Vec3 d = i == 0 ? c[1] - c[0] : (i + 1 == n ? c[n - 1] - c[n - 2] : c[i + 1] - c[i - 1]);
  const Vec3 t = d.normalized();
  // Coinciding points have no direction, so straight down is used.
  return t == Vec3{} ? Vec3{0, -1, 0} : t;
}

// The ring frame carried from one point to the next: the old normal with its part along the
// new tangent taken out (no turn about the line).
Vec3 carryNormal(Vec3 normal, Vec3 tangent) {
  const Vec3 n = (normal - tangent * dot(normal, tangent)).normalized();
  // Nothing is left when the old normal lies along the new tangent, so a fresh one is chosen.
  return n == Vec3{} ? perpendicularTo(tangent) : n;
}

}  // namespace

MeshData StrandMesh::make(size_t rings, int sides) {
  MeshData mesh;
  const size_t s = static_cast<size_t>(sides);
  mesh.positions.assign(vertexCount(rings, sides), Vec3{});
  mesh.normals.assign(mesh.positions.size(), Vec3{0, 1, 0});
  mesh.uvs.reserve(mesh.positions.size());
  // Needs at least two rings, as v divides by rings - 1.
  for (size_t r = 0; r < rings; ++r)
    for (size_t k = 0; k < s; ++k) mesh.uvs.push_back({float(k) / float(s), float(r) / float(rings - 1)});
  mesh.uvs.push_back({0.5f, 0});
  mesh.uvs.push_back({0.5f, 1});
  // Wound clockwise seen from outside (cross(b - a, c - a) points out), as every mesh of ours.
  auto ring = [s](size_t r, size_t k) { return static_cast<uint32_t>(r * s + k % s); };
  for (size_t r = 0; r + 1 < rings; ++r)
    for (size_t k = 0; k < s; ++k)
      mesh.indices.insert(mesh.indices.end(),
                          {ring(r, k), ring(r, k + 1), ring(r + 1, k), ring(r, k + 1), ring(r + 1, k + 1), ring(r + 1, k)});
  const auto start = static_cast<uint32_t>(capVertex(rings, sides, false));
  const auto end = static_cast<uint32_t>(capVertex(rings, sides, true));
  for (size_t k = 0; k < s; ++k) {
    // Each cap is a fan around its centre vertex. The two run in opposite orders so that both face
    // outwards.
    mesh.indices.insert(mesh.indices.end(), {start, ring(0, k + 1), ring(0, k)});
    mesh.indices.insert(mesh.indices.end(), {end, ring(rings - 1, k), ring(rings - 1, k + 1)});
  }
  return mesh;
}

bool StrandMesh::shape(MeshData& mesh, std::span<const Vec3> centres, int sides, float radius,
                       std::span<const float> radii) {
  const size_t rings = centres.size();
  // A mismatch in counts is refused before anything is written, which leaves the mesh as it was.
  if (rings < 2 || sides < 3 || mesh.positions.size() != vertexCount(rings, sides) ||
      mesh.normals.size() != mesh.positions.size() || (!radii.empty() && radii.size() != rings))
    return false;
  const size_t s = static_cast<size_t>(sides);
  const float step = 2 * std::numbers::pi_v<float> / float(sides);
  Vec3 normal = perpendicularTo(tangentAt(centres, 0));
  for (size_t r = 0; r < rings; ++r) {
    const Vec3 tangent = tangentAt(centres, r);
    // Carried over from the previous ring; choosing a new perpendicular for each ring could twist
    // the tube where the guessed axis switches.
    normal = carryNormal(normal, tangent);
    const Vec3 binormal = cross(tangent, normal);
    const float ringRadius = radii.empty() ? radius : radii[r];
    for (size_t k = 0; k < s; ++k) {
      const float a = step * float(k);
      // Normal and binormal span the ring's plane, so this is a unit vector and serves directly as
      // the vertex normal.
      const Vec3 out = normal * std::cos(a) + binormal * std::sin(a);
      mesh.positions[r * s + k] = centres[r] + out * ringRadius;
      mesh.normals[r * s + k] = out;
    }
  }
  const size_t start = capVertex(rings, sides, false), end = capVertex(rings, sides, true);
  mesh.positions[start] = centres[0];
  mesh.normals[start] = -tangentAt(centres, 0);
  mesh.positions[end] = centres[rings - 1];
  mesh.normals[end] = tangentAt(centres, rings - 1);
  mesh.markChanged();
  return true;
}

}  // namespace platform
