#pragma once
// The slime deformer's arithmetic written the obvious way: one vertex at a time over three arrays
// of Vec3, normals by walking the triangles. Kept as the reference the fast core is measured and
// tested against; it has none of the core's guards (a zero scale divides by zero here).

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/mesh/MeshData.h"

namespace slime {

class DeformerBaseline {
 public:
  float springForce = 20;
  float damping = 5;
  float velocityModified = 0;
  float attenutedReducer = 0;
  float uniformScale = 1;

  std::vector<platform::Vec3> originalVertices;
  std::vector<platform::Vec3> displacedVertices;
  std::vector<platform::Vec3> vertexVelocities;
  platform::MeshData* deformingMesh = nullptr;

  void initialise(platform::MeshData& mesh);
  void addDeformingForce(platform::Vec3 worldPoint, float force, const platform::Mat4& worldToLocal, float deltaTime);
  void update(float deltaTime, float localScaleX);

  // Area-weighted vertex normals; a vertex with no area around it keeps its normal.
  static void recalculateNormals(platform::MeshData& mesh, std::vector<platform::Vec3>& sums);

 private:
  void addForceToVertex(size_t i, platform::Vec3 localPoint, float force, float deltaTime);
  void updateVertex(size_t i, float deltaTime);

  std::vector<platform::Vec3> normalSums_;
};

}  // namespace slime
