#pragma once
// Blend shapes made from a rule rather than from a second sculpted mesh: the rule says how far
// each vertex moves at full weight, from where it rests and which way its surface faces.

#include <functional>
#include <string>

#include "platform/mesh/MeshData.h"

namespace platform {

using VertexRule = std::function<Vec3(Vec3 position, Vec3 normal)>;

// Appends a shape with the rule's offsets and the normals the moved surface has, so lighting
// follows the new form. The mesh needs its normals. Returns the new shape's index.
int addBlendShapeByRule(MeshData& mesh, const std::string& name, const VertexRule& offset);

}  // namespace platform
