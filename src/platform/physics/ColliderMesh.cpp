/*
 * Loads and saves the mesh of a mesh collider, either by name or as inline triangles. Reading
 * resolves a name through findNamed() or parses the positions and indices, then passes both kinds
 * through problemWith(). A failure throws a FieldError before the target is touched, so the old
 * mesh stays.
 */
#include "platform/physics/ColliderMesh.h"

#include "platform/mesh/MeshLibrary.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

// A static inside a function exists from its first use, so a lookup can be installed whatever the
// order of static initialisation.
ColliderMesh::NamedMeshLookup& lookup() {
  static ColliderMesh::NamedMeshLookup f;
  return f;
}

std::shared_ptr<const MeshData> readInline(const nlohmann::json& j, FieldReader& reader) {
  for (auto& [key, value] : j.items())
    if (key != "positions" && key != "indices") throw FieldError("unknown mesh key \"" + key + "\"");
  auto mesh = std::make_shared<MeshData>();
  mesh->name = "inline";
  if (!j.contains("positions") || !j["positions"].is_array()) throw FieldError("an inline mesh needs \"positions\"");
  FieldCodec<std::vector<Vec3>>::read(j["positions"], mesh->positions, reader);
  const nlohmann::json& indices = j.contains("indices") ? j["indices"] : nlohmann::json::array();
  if (!indices.is_array()) throw FieldError("\"indices\" must be a list of vertex numbers");
  for (const auto& i : indices) {
    // Only whole numbers from 0 to 4294967295 pass, so the cast to uint32_t below loses nothing.
    if (!i.is_number_integer() || i.get<int64_t>() < 0 || i.get<int64_t>() > UINT32_MAX)
      throw FieldError("\"indices\" must be a list of vertex numbers");
    mesh->indices.push_back(static_cast<uint32_t>(i.get<int64_t>()));
  }
  return mesh;
}

}  // namespace

std::string ColliderMesh::problemWith(const MeshData& mesh) {
  std::string problem = MeshLibrary::problemWith(mesh);
  return problem.empty() ? problem : "mesh \"" + mesh.name + "\": " + problem;
}

void ColliderMesh::setNamedMeshLookup(NamedMeshLookup f) { lookup() = std::move(f); }

// An installed lookup replaces the library altogether: if it returns null, the library is not
// asked. The library's error text is dropped, and read() reports the missing name itself.
std::shared_ptr<const MeshData> ColliderMesh::findNamed(const std::string& name) {
  if (lookup()) return lookup()(name);
  std::string error;
  return MeshLibrary::find(name, error);
}

void FieldCodec<ColliderMesh>::read(const nlohmann::json& j, ColliderMesh& v, FieldReader& reader) {
  if (j.is_null()) {
    v = {};
    return;
  }
  ColliderMesh loaded;
  if (j.is_string()) {
    loaded.name = j.get<std::string>();
    loaded.mesh = ColliderMesh::findNamed(loaded.name);
    if (!loaded.mesh) throw FieldError("no mesh named \"" + loaded.name + "\"");
  } else if (j.is_object()) {
    loaded.mesh = readInline(j, reader);
  } else {
    throw FieldError("expected a mesh name or {\"positions\": [...], \"indices\": [...]}");
  }
  if (std::string problem = ColliderMesh::problemWith(*loaded.mesh); !problem.empty()) throw FieldError(problem);
  v = std::move(loaded);
}

nlohmann::json FieldCodec<ColliderMesh>::write(const ColliderMesh& v, FieldWriter&) {
  if (!v.mesh) return nullptr;
  // A named mesh is saved as its name alone. Inline meshes leave this name empty, although their
  // MeshData is called "inline", and so are written out in full.
  if (!v.name.empty()) return v.name;
  nlohmann::json positions = nlohmann::json::array();
  for (const Vec3& p : v.mesh->positions) positions.push_back({p.x, p.y, p.z});
  return {{"positions", positions}, {"indices", v.mesh->indices}};
}

}  // namespace platform
