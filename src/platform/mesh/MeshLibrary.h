#pragma once
// Meshes by name: generated in code (registered generators, e.g. "Icosphere5") or read from
// meshes/<name>.json ({"positions": [[x,y,z]...], "indices": [...], "uvs": [[u,v]...]}).
// Each is built once and shared; objects that edit a mesh take their own copy (MeshFilter).

#include <functional>
#include <memory>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/Macros.h"
#include "platform/mesh/MeshData.h"

namespace platform {

using SharedMesh = std::shared_ptr<const MeshData>;

class MeshLibrary {
 public:
  using Generator = std::function<MeshData()>;
  static void addGenerator(const std::string& name, Generator generator);
  // Null with a reason when there is no such mesh or it is bad (no triangles, indices out of range).
  static SharedMesh find(const std::string& name, std::string& error);
  static std::string problemWith(const MeshData& mesh);
};

// A mesh named in scene data; a missing or broken mesh is a load error naming it.
struct MeshRef {
  SharedMesh mesh;
  std::string name;
  explicit operator bool() const { return mesh != nullptr; }
};

template <>
struct FieldCodec<MeshRef> {
  static void read(const nlohmann::json& j, MeshRef& v, FieldReader&);
  static nlohmann::json write(const MeshRef& v, FieldWriter&) {
    return v.name.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.name);
  }
};

}  // namespace platform

#define REGISTER_MESH(name, fn)                                                             \
  [[maybe_unused]] static const bool SLIME_CONCAT(mesh_registered_, __COUNTER__) = [] {         \
    ::platform::MeshLibrary::addGenerator(name, fn);                                        \
    return true;                                                                            \
  }()
