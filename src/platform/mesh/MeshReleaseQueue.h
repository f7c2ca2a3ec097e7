#pragma once
// Meshes freed since the renderer last looked: their GPU copies must go before a new mesh at the
// same address can be taken for the old one. The renderer drains this once a frame.

#include <cstdint>
#include <vector>

namespace platform {

struct MeshData;

class MeshReleaseQueue {
 public:
  static void meshFreed(const MeshData* mesh);
  // A deforming renderer that went (its instance key).
  static void instanceGone(uint64_t instanceKey);
  // Hands every queued release to the functions and empties the queue.
  template <class MeshFn, class InstanceFn>
  static void drain(MeshFn&& onMesh, InstanceFn&& onInstance) {
    for (const MeshData* m : meshes()) onMesh(m);
    for (uint64_t k : instances()) onInstance(k);
    meshes().clear();
    instances().clear();
  }

 private:
  static std::vector<const MeshData*>& meshes();
  static std::vector<uint64_t>& instances();
};

}  // namespace platform
