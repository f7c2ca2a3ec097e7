#pragma once
// Building blend shapes from a rule instead of a second hand-made mesh: "where does each vertex
// go at full weight?".

#include <functional>
#include <string>

#include "platform/mesh/MeshData.h"

namespace platform {

// The offset of one vertex at weight 100, from its rest position, normal and UV.
using VertexOffsetFunction = std::function<Vec3(Vec3 position, Vec3 normal, Vec2 uv)>;

// Adds a shape (deltas for positions, and for normals so lighting follows the new form) and
// returns its index. Replaces a shape of the same name.
int addBlendShape(MeshData& mesh, const std::string& name, const VertexOffsetFunction& offset);

}  // namespace platform
