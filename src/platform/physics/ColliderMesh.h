#pragma once
// The triangles of a mesh collider: a mesh named in scene data (found through the mesh lookup that
// the mesh service installs) or written inline as {"positions": [[x, y, z], ...], "indices": [...]}.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/mesh/MeshData.h"

namespace platform {

struct ColliderMesh {
  std::shared_ptr<const MeshData> mesh;
  std::string name;  // empty for inline or code-made meshes

  explicit operator bool() const { return mesh != nullptr; }

  // What makes a mesh unusable for collisions, or "" when it is fine.
  static std::string problemWith(const MeshData& mesh);

  using NamedMeshLookup = std::function<std::shared_ptr<const MeshData>(const std::string& name)>;
  static void setNamedMeshLookup(NamedMeshLookup lookup);
  static std::shared_ptr<const MeshData> findNamed(const std::string& name);
};

template <>
struct FieldCodec<ColliderMesh> {
  static void read(const nlohmann::json& j, ColliderMesh& v, FieldReader&);
  static nlohmann::json write(const ColliderMesh& v, FieldWriter&);
};

}  // namespace platform
