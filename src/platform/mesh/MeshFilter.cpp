#include "platform/mesh/MeshFilter.h"

namespace platform {

void MeshFilter::describe(TypeBuilder<MeshFilter>& t) { t.field("mesh", &MeshFilter::sharedMesh); }

MeshData* MeshFilter::mesh() {
  if (!instance_ && sharedMesh.mesh) instance_ = std::make_unique<MeshData>(*sharedMesh.mesh);
  return instance_.get();
}

const MeshData* MeshFilter::drawnMesh() const { return instance_ ? instance_.get() : sharedMesh.mesh.get(); }

void MeshFilter::setSharedMesh(SharedMesh mesh, std::string name) {
  sharedMesh = {std::move(mesh), std::move(name)};
  instance_.reset();
}

void MeshFilter::setMesh(MeshData mesh) { instance_ = std::make_unique<MeshData>(std::move(mesh)); }

void MeshFilter::dump(nlohmann::json& out) const {
  const MeshData* m = drawnMesh();
  if (!m) return;
  out["mesh"] = {{"name", sharedMesh.name}, {"vertices", m->vertexCount()}, {"ownCopy", instance_ != nullptr}};
}

REGISTER_TYPE(MeshFilter);

}  // namespace platform
