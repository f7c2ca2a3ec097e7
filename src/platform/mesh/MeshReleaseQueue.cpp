/*
 * Queues wait in function-local statics, built on first use, until drain empties them.
 */
#include "platform/mesh/MeshReleaseQueue.h"

namespace platform {

std::vector<const MeshData*>& MeshReleaseQueue::meshes() {
  static std::vector<const MeshData*> queue;
  return queue;
}

std::vector<uint64_t>& MeshReleaseQueue::instances() {
  static std::vector<uint64_t> queue;
  return queue;
}

void MeshReleaseQueue::meshFreed(const MeshData* mesh) {
  // MeshFilter passes null when it has no copy. Queued addresses may outlive their meshes, so
  // never dereference them.
  if (mesh) meshes().push_back(mesh);
}

void MeshReleaseQueue::instanceGone(uint64_t instanceKey) { instances().push_back(instanceKey); }

}  // namespace platform
