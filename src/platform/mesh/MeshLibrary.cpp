/*
 * Turns a name into one shared mesh, looking first among those already built, then the registered
 * generators, then the JSON files. A new mesh is checked, named and given normals if it lacks them
 * before it is cached. Failures are not cached, so a later find tries again. Scene fields go
 * through the same path, with the error text thrown as a FieldError.
 */
#include "platform/mesh/MeshLibrary.h"

#include <unordered_map>
#include <nlohmann/json.hpp>

#include "platform/core/Macros.h"
#include "platform/mesh/Icosphere.h"
#include "platform/mesh/NormalRecalculator.h"
#include "platform/scene/Assets.h"

namespace platform {

namespace {

struct LibraryState {
  std::unordered_map<std::string, MeshLibrary::Generator> generators;
  std::unordered_map<std::string, SharedMesh> built;
};

// Constructed on first call, so REGISTER_MESH initialisers can add generators whatever order
// static initialisation runs in.
LibraryState& libraryState() {
  static LibraryState s;
  return s;
}

std::optional<MeshData> readMeshFile(const std::string& path, std::string& error) {
  auto data = Assets::readJson(path, error);
  if (!data) return std::nullopt;
  MeshData m;
  // at() throws on a missing key or a short array and get() on a wrong type, so a malformed file
  // ends in the catch below.
  try {
    for (auto& p : data->at("positions")) m.positions.push_back({p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()});
    for (auto& i : data->at("indices")) m.indices.push_back(i.get<uint32_t>());
    if (data->contains("uvs"))
      for (auto& uv : (*data)["uvs"]) m.uvs.push_back({uv.at(0).get<float>(), uv.at(1).get<float>()});
  } catch (const std::exception& e) {
    error = path + ": expected positions [[x, y, z]...], indices [...] and optional uvs [[u, v]...] (" + e.what() + ")";
    return std::nullopt;
  }
  return m;
}

}  // namespace

// Registering a name again replaces its generator, but a mesh already built under that name stays
// cached.
void MeshLibrary::addGenerator(const std::string& name, Generator generator) { libraryState().generators[name] = std::move(generator); }

std::string MeshLibrary::problemWith(const MeshData& m) {
  if (m.positions.empty() || m.indices.size() < 3) return "it has no triangles";
  // With 7 indices, 7 % 3 leaves 1, so the mesh is refused rather than drawn without its tail.
  if (m.indices.size() % 3 != 0) return "its index count is not a multiple of three";
  for (uint32_t i : m.indices)
    if (i >= m.positions.size()) return "an index points past its vertices";
  if (!m.uvs.empty() && m.uvs.size() != m.positions.size()) return "it has a different number of uvs and vertices";
  for (const Vec3& p : m.positions)
    if (!isFinite(p)) return "a vertex is not a finite number";
  return {};
}

SharedMesh MeshLibrary::find(const std::string& name, std::string& error) {
  LibraryState& s = libraryState();
  if (auto it = s.built.find(name); it != s.built.end()) return it->second;
  std::optional<MeshData> mesh;
  // A generator hides a file of the same name.
  if (auto g = s.generators.find(name); g != s.generators.end()) {
    mesh = g->second();
  } else if (auto path = Assets::find("meshes/" + name + ".json")) {
    mesh = readMeshFile(*path, error);
    if (!mesh) return nullptr;
  } else {
    error = "no mesh named \"" + name + "\"";
    return nullptr;
  }
  // Must come before the normals are computed, so that they work on finite positions and indices
  // in range.
  if (std::string problem = problemWith(*mesh); !problem.empty()) {
    error = "mesh \"" + name + "\": " + problem;
    return nullptr;
  }
  mesh->name = name;
  // readMeshFile fills no normals, so file meshes get theirs here; a generator's own are kept when
  // there is one per vertex.
  if (mesh->normals.size() != mesh->positions.size()) NormalRecalculator().recalculate(*mesh);
  auto shared = std::make_shared<const MeshData>(std::move(*mesh));
  s.built.emplace(name, shared);
  return shared;
}

void FieldCodec<MeshRef>::read(const nlohmann::json& j, MeshRef& v, FieldReader&) {
  // Null clears the reference, matching write, which gives null for an empty name.
  if (j.is_null()) { v = {}; return; }
  if (!j.is_string()) throw FieldError("expected a mesh name");
  std::string error;
  v.mesh = MeshLibrary::find(j.get<std::string>(), error);
  if (!v.mesh) throw FieldError(error);
  v.name = j.get<std::string>();
}

REGISTER_MESH("Icosphere4", [] { return makeIcosphere(4, 0.5f); });
REGISTER_MESH("Icosphere5", [] { return makeIcosphere(5, 0.5f); });
REGISTER_MESH("Icosphere6", [] { return makeIcosphere(6, 0.5f); });

}  // namespace platform
