#include "platform/mesh/BlendShapes.h"

#include "platform/mesh/MeshNormals.h"

namespace platform {

int addBlendShape(MeshData& mesh, const std::string& name, const VertexOffsetFunction& offset) {
  const size_t n = mesh.positions.size();
  BlendShape shape;
  shape.name = name;
  shape.deltaPositions.resize(n);
  std::vector<Vec3> moved(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec3 normal = i < mesh.normals.size() ? mesh.normals[i] : Vec3{};
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
    shape.deltaPositions[i] = offset(mesh.positions[i], normal, uv);
    moved[i] = mesh.positions[i] + shape.deltaPositions[i];
  }
  // Normal deltas are the change of the smooth normals, so meshes with hand-set normals (seams,
  // poles) keep their own and only gain the bend.
  std::vector<Vec3> restNormals, movedNormals;
  computeSmoothNormals(mesh.positions, mesh.indices, restNormals);
  computeSmoothNormals(moved, mesh.indices, movedNormals);
  shape.deltaNormals.resize(n);
  for (size_t i = 0; i < n; ++i) shape.deltaNormals[i] = movedNormals[i] - restNormals[i];

  int index = mesh.blendShapeIndex(name);
  if (index >= 0) {
    mesh.blendShapes[static_cast<size_t>(index)] = std::move(shape);
  } else {
    mesh.blendShapes.push_back(std::move(shape));
    index = static_cast<int>(mesh.blendShapes.size() - 1);
  }
  mesh.markChanged();
  return index;
}

}  // namespace platform
