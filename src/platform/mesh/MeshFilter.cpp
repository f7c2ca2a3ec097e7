/*
 * Each change of the private copy goes through replaceInstance, which queues the old address
 * before the assignment frees the mesh. drawnMesh prefers that copy, so setSharedMesh must drop it
 * or the new shared mesh would stay hidden.
 */
#include "platform/mesh/MeshFilter.h"

#include <nlohmann/json.hpp>

#include "platform/mesh/MeshReleaseQueue.h"

namespace platform {

void MeshFilter::describe(TypeBuilder<MeshFilter>& t) { t.field("mesh", &MeshFilter::sharedMesh); }

MeshFilter::~MeshFilter() { MeshReleaseQueue::meshFreed(instance_.get()); }

void MeshFilter::replaceInstance(std::unique_ptr<MeshData> instance) {
  // The renderer forgets the old copy's GPU buffers: a new mesh may be given its address.
  MeshReleaseQueue::meshFreed(instance_.get());
  instance_ = std::move(instance);
}

// Copies even for a caller that only reads; the pointer holds until setMesh, setSharedMesh or
// destruction.
MeshData* MeshFilter::mesh() {
  if (!instance_ && sharedMesh.mesh) replaceInstance(std::make_unique<MeshData>(*sharedMesh.mesh));
  return instance_.get();
}

const MeshData* MeshFilter::drawnMesh() const { return instance_ ? instance_.get() : sharedMesh.mesh.get(); }

void MeshFilter::setSharedMesh(SharedMesh mesh, std::string name) {
  sharedMesh = {std::move(mesh), std::move(name)};
  replaceInstance(nullptr);
}

// sharedMesh stays as it was, so dump still gives its name beside the new instance's vertex count.
void MeshFilter::setMesh(MeshData mesh) { replaceInstance(std::make_unique<MeshData>(std::move(mesh))); }

void MeshFilter::dump(nlohmann::json& out) const {
  const MeshData* m = drawnMesh();
  if (!m) return;
  out["mesh"] = {{"name", sharedMesh.name}, {"vertices", m->vertexCount()}, {"ownCopy", instance_ != nullptr}};
}

REGISTER_TYPE(MeshFilter);

}  // namespace platform
