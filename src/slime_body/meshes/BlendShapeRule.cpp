/*
 * Works out a blend shape by moving a copy of the mesh and storing how its positions and normals
 * differ from the rest pose.
 */
#include "slime_body/meshes/BlendShapeRule.h"

#include "platform/mesh/NormalRecalculator.h"

namespace platform {

int addBlendShapeByRule(MeshData& mesh, const std::string& name, const VertexRule& offset) {
  // The loop below reads a normal for each position, so both arrays need the same length.
  if (mesh.normals.size() != mesh.positions.size()) NormalRecalculator().recalculate(mesh);
  BlendShape shape;
  shape.name = name;
  shape.deltaPositions.reserve(mesh.positions.size());
  MeshData moved;
  moved.positions = mesh.positions;
  moved.normals = mesh.normals;
  moved.indices = mesh.indices;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vec3 delta = offset(mesh.positions[i], mesh.normals[i]);
    shape.deltaPositions.push_back(delta);
    moved.positions[i] += delta;
  }
  NormalRecalculator().recalculate(moved);
  shape.deltaNormals.reserve(mesh.normals.size());
  for (size_t i = 0; i < mesh.normals.size(); ++i) shape.deltaNormals.push_back(moved.normals[i] - mesh.normals[i]);
  mesh.blendShapes.push_back(std::move(shape));
  // The new shape is last in the list: the first one added gets index 0.
  return static_cast<int>(mesh.blendShapes.size()) - 1;
}

}  // namespace platform
