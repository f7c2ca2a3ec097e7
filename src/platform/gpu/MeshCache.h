#pragma once
// GPU copies of the meshes the engine draws, keyed by the MeshData they came from, uploaded
// again whenever the mesh's version changes. Deformed instances (blend shapes, bones) get their
// own position buffer and CPU scratch, reused every frame. Entries not drawn for a while are
// dropped; the engine should also release a mesh when it frees the MeshData, so that a new
// mesh at the same address is never mistaken for the old one.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gpu/DrawList.h"
#include "platform/gpu/GpuMesh.h"
#include "platform/gpu/MeshSkinner.h"

namespace platform {

class MeshCache {
 public:
  // The GPU copy to draw for this item: the mesh itself, or the item's deformed instance.
  const GpuMesh& prepare(const MeshItem& item, uint64_t frame);
  void release(const MeshData* mesh);
  void releaseInstance(uint64_t instanceKey);
  void evictIdle(uint64_t frame, uint64_t maxIdleFrames);
  void clear();

  // The CPU result of the last deformation of an instance, or null.
  const DeformedVertices* deformedVertices(uint64_t instanceKey) const;
  size_t meshCount() const { return meshes_.size(); }

 private:
  struct MeshEntry {
    std::unique_ptr<GpuMesh> gpu = std::make_unique<GpuMesh>();
    uint64_t lastUsed = 0;
  };
  struct InstanceEntry {
    std::unique_ptr<GpuMesh> gpu = std::make_unique<GpuMesh>();
    const MeshData* mesh = nullptr;
    const GpuMesh* topology = nullptr;
    uint64_t meshVersion = 0;
    int topologyUploads = -1;
    std::vector<float> lastWeights;
    std::vector<Mat4> lastBones;
    DeformedVertices vertices;
    uint64_t lastUsed = 0;
  };

  const GpuMesh& prepareMesh(const MeshData& mesh, uint64_t frame);
  const GpuMesh& prepareInstance(const MeshItem& item, const GpuMesh& base, uint64_t frame);
  static uint64_t instanceKeyOf(const MeshItem& item);

  std::unordered_map<const MeshData*, MeshEntry> meshes_;
  std::unordered_map<uint64_t, InstanceEntry> instances_;
  MeshSkinner deformer_;
  MeshUploadScratch scratch_;
  DetailLevelCache detailLevels_;
};

}  // namespace platform
