/*
 * Builds the detail levels of a mesh once and shares them between meshes with equal indices and
 * vertex count. Positions are not compared, so such meshes use levels built from the first one's
 * shape.
 */
#include "platform/render/DetailLevelCache.h"

#include <algorithm>

namespace platform {

namespace {

uint64_t hashOf(std::span<const uint32_t> indices, size_t vertexCount) {
  uint64_t h = 1469598103934665603ull ^ vertexCount;
  for (uint32_t i : indices) h = (h ^ i) * 1099511628211ull;
  return h;
}

}  // namespace

DetailLevelCache::Levels DetailLevelCache::levelsFor(std::span<const Vec3> positions,
                                                    std::span<const uint32_t> indices) {
  const uint64_t key = hashOf(indices, positions.size());
  auto [first, last] = entries_.equal_range(key);
  for (auto it = first; it != last; ++it) {
    const Entry& e = it->second;
    // Different index lists can share a hash, so the full list decides.
    if (e.vertexCount == positions.size() && std::equal(e.indices.begin(), e.indices.end(), indices.begin(), indices.end()))
      return e.levels;
  }
  // A full cache is emptied at once; levels already handed out live on through their shared
  // pointers.
  if (entries_.size() >= kMaxEntries) entries_.clear();
  Entry entry{{indices.begin(), indices.end()}, positions.size(),
              std::make_shared<const std::vector<DetailLevel>>(buildDetailLevels(positions, indices))};
  Levels levels = entry.levels;
  entries_.emplace(key, std::move(entry));
  return levels;
}

}  // namespace platform
