#pragma once
// Geometry as the game edits it: flat arrays, allocated once, uploaded by the renderer when dirty.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct BlendShape {
  std::string name;
  std::vector<Vec3> deltaPositions;  // one per vertex, applied as weight/100 * delta
  std::vector<Vec3> deltaNormals;    // optional: empty or one per vertex
};

struct BoneWeight {
  uint16_t bone[4] = {0, 0, 0, 0};
  float weight[4] = {1, 0, 0, 0};
};

struct MeshData {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;       // optional: empty or one per vertex
  std::vector<uint32_t> indices;   // triangles
  std::vector<BlendShape> blendShapes;
  std::vector<BoneWeight> boneWeights;  // optional: empty or one per vertex
  std::vector<Mat4> bindPoses;          // one per bone, world-to-bone at bind time
  // Bumped by whoever edits the arrays so the renderer knows to upload again.
  uint64_t version = 0;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  void markChanged() { ++version; }
  int blendShapeIndex(const std::string& shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
      if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace platform
