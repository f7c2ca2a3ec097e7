/*
 * Picks the GPU buffers to draw for a mesh item and refreshes them only when their source changed.
 * prepare first brings the shared mesh up to date, then, if weights or bones deform it, a
 * per-instance copy with its own positions and normals that borrows the other arrays. Instances
 * keep pointers to their base mesh, so release and evictIdle must not leave one behind without its
 * base.
 */
#include "platform/gpu/MeshCache.h"

#include <SDL2/SDL_log.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

template <typename T>
bool sameContents(const std::vector<T>& kept, std::span<const T> now) {
  // Comparing bits makes a NaN equal to itself, so it does not force a new deform every frame. The
  // size test comes first because std::equal reads `now` as far as `kept` reaches.
  return kept.size() == now.size() && std::equal(kept.begin(), kept.end(), now.begin(), [](const T& a, const T& b) {
           return std::memcmp(&a, &b, sizeof(T)) == 0;
         });
}

}  // namespace

// Items without a key share one entry per mesh address, so items posed differently need distinct
// nonzero keys, or the later prepare overwrites the earlier one's vertices.
uint64_t MeshCache::instanceKeyOf(const MeshItem& item) {
  return item.instanceKey != 0 ? item.instanceKey : reinterpret_cast<uintptr_t>(item.mesh);
}

const GpuMesh& MeshCache::prepare(const MeshItem& item, uint64_t frame) {
  const GpuMesh& base = prepareMesh(*item.mesh, frame);
  if (!MeshSkinner::needsDeforming(*item.mesh, item.blendWeights, item.boneMatrices)) return base;
  return prepareInstance(item, base, frame);
}

const GpuMesh& MeshCache::prepareMesh(const MeshData& mesh, uint64_t frame) {
  MeshEntry& entry = meshes_[&mesh];
  entry.lastUsed = frame;
  GpuMesh& gpu = *entry.gpu;
  if (gpu.uploadCount() == 0 || gpu.uploadedVersion() != mesh.version) {
    if (!gpu.upload(mesh, scratch_, detailLevels_) && gpu.uploadCount() == 1)
      SDL_LogError(SDL_LOG_CATEGORY_RENDER, "render: mesh '%s' has an index past its %zu vertices; not drawn",
                   mesh.name.c_str(), mesh.positions.size());
  }
  return gpu;
}

const GpuMesh& MeshCache::prepareInstance(const MeshItem& item, const GpuMesh& base, uint64_t frame) {
  InstanceEntry& entry = instances_[instanceKeyOf(item)];
  entry.lastUsed = frame;
  const MeshData& mesh = *item.mesh;
  // The upload count is compared as well as the pointer, because a base that was uploaded again
  // keeps its address.
  const bool topologyChanged = entry.topology != &base || entry.topologyUploads != base.uploadCount();
  const bool unchanged = !topologyChanged && entry.mesh == &mesh && entry.meshVersion == mesh.version &&
                         sameContents(entry.lastWeights, item.blendWeights) &&
                         sameContents(entry.lastBones, item.boneMatrices);
  if (unchanged) return *entry.gpu;

  deformer_.deform(mesh, item.blendWeights, item.boneMatrices, entry.vertices);
  entry.gpu->uploadPositions(entry.vertices.positions, entry.vertices.normals, scratch_);
  if (topologyChanged) entry.gpu->shareTopologyOf(base);
  entry.mesh = &mesh;
  entry.topology = &base;
  entry.topologyUploads = base.uploadCount();
  entry.meshVersion = mesh.version;
  entry.lastWeights.assign(item.blendWeights.begin(), item.blendWeights.end());
  entry.lastBones.assign(item.boneMatrices.begin(), item.boneMatrices.end());
  return *entry.gpu;
}

void MeshCache::release(const MeshData* mesh) {
  meshes_.erase(mesh);
  std::erase_if(instances_, [mesh](const auto& e) { return e.second.mesh == mesh; });
}

void MeshCache::releaseInstance(uint64_t instanceKey) { instances_.erase(instanceKey); }

void MeshCache::evictIdle(uint64_t frame, uint64_t maxIdleFrames) {
  // With maxIdleFrames 60, an entry last used in frame 100 survives frame 160 and goes in 161.
  // Preparing an instance also stamps its base, so the base never goes idle first.
  auto idle = [&](uint64_t lastUsed) { return frame > lastUsed + maxIdleFrames; };
  std::erase_if(instances_, [&](const auto& e) { return idle(e.second.lastUsed); });
  std::erase_if(meshes_, [&](const auto& e) { return idle(e.second.lastUsed); });
}

void MeshCache::clear() {
  instances_.clear();
  meshes_.clear();
}

const DeformedVertices* MeshCache::deformedVertices(uint64_t instanceKey) const {
  auto it = instances_.find(instanceKey);
  return it == instances_.end() ? nullptr : &it->second.vertices;
}

}  // namespace platform
