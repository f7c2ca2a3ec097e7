/*
 * Bends a mesh with springs: a press adds velocity to the vertices, then each update pulls them
 * toward their rest positions, moves them, writes them into the mesh and rebuilds its normals.
 * Call initialise first: it sizes the arrays and keeps a pointer to the caller's mesh, which must
 * outlive its use here. A press works with the scale stored by the latest update.
 */
#include "DeformerBaseline.h"

#include <algorithm>

namespace slime {

using platform::Mat4;
using platform::MeshData;
using platform::Vec3;

void DeformerBaseline::initialise(MeshData& mesh) {
  deformingMesh = &mesh;
  originalVertices = mesh.positions;
  displacedVertices.resize(originalVertices.size());
  for (size_t i = 0; i < originalVertices.size(); ++i) displacedVertices[i] = originalVertices[i];
  vertexVelocities.assign(originalVertices.size(), Vec3{});
  normalSums_.assign(originalVertices.size(), Vec3{});
}

void DeformerBaseline::addDeformingForce(Vec3 worldPoint, float force, const Mat4& worldToLocal, float deltaTime) {
  if (!deformingMesh) return;
  const Vec3 localPoint = worldToLocal.multiplyPoint3x4(worldPoint);
  for (size_t i = 0; i < displacedVertices.size(); ++i) addForceToVertex(i, localPoint, force, deltaTime);
}

void DeformerBaseline::addForceToVertex(size_t i, Vec3 localPoint, float force, float deltaTime) {
  // Distance is measured in scaled units: 2 local units at scale 1.5 give 3, so a force of 10
  // weakens to 10 / (1 + 9) = 1.
  const Vec3 d = (displacedVertices[i] - localPoint) * uniformScale;
  const float attenuated = force / (1.0f + d.sqrLength());
  const float speed = attenutedReducer * attenuated * deltaTime;
  vertexVelocities[i] += d.normalized() * speed;
}

void DeformerBaseline::updateVertex(size_t i, float deltaTime) {
  Vec3 v = vertexVelocities[i];
  const Vec3 displacement = (displacedVertices[i] - originalVertices[i]) * uniformScale;
  // The spring acts on the velocity before the position moves, so this step already uses the new
  // velocity.
  v -= displacement * springForce * deltaTime;
  v *= std::max(0.0f, velocityModified - damping * deltaTime);  // never below none kept
  vertexVelocities[i] = v;
  // Velocity is in scaled units, so dividing by the scale turns the step back into local ones.
  displacedVertices[i] += v * (deltaTime / uniformScale);
}

void DeformerBaseline::update(float deltaTime, float localScaleX) {
  if (!deformingMesh) return;
  uniformScale = localScaleX;
  // Copied as it goes: a separate whole-array copy hits a slow memmove case on some machines,
  // which would flatter the fast core.
  for (size_t i = 0; i < displacedVertices.size(); ++i) {
    updateVertex(i, deltaTime);
    deformingMesh->positions[i] = displacedVertices[i];
  }
  recalculateNormals(*deformingMesh, normalSums_);
  deformingMesh->markChanged();
}

void DeformerBaseline::recalculateNormals(MeshData& mesh, std::vector<Vec3>& sums) {
  const std::vector<Vec3>& p = mesh.positions;
  const std::vector<uint32_t>& index = mesh.indices;
  const size_t n = p.size();
  sums.assign(n, Vec3{});
  mesh.normals.resize(n);
  // Leftover indices that form no whole triangle are ignored: with 8, only t = 0 and t = 3 run.
  for (size_t t = 0; t + 3 <= index.size(); t += 3) {
    const uint32_t a = index[t], b = index[t + 1], c = index[t + 2];
    if (a >= n || b >= n || c >= n) continue;
    // Left unnormalised: its length is twice the triangle's area, which gives larger triangles
    // more weight.
    const Vec3 normal = cross(p[b] - p[a], p[c] - p[a]);
    sums[a] += normal;
    sums[b] += normal;
    sums[c] += normal;
  }
  for (size_t i = 0; i < n; ++i)
    if (sums[i].sqrLength() > 1e-30f) mesh.normals[i] = sums[i] / sums[i].length();
}

}  // namespace slime
