#pragma once
// Detail levels by topology: every copy of one mesh (each slime made from the same sphere)
// has the same triangles, so their levels are worked out once and shared. The levels come
// from the positions of the first copy seen; for a copy of another shape they still index the
// same vertices correctly, only less well chosen.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/mesh/DetailLevels.h"

namespace platform {

class DetailLevelCache {
 public:
  using Levels = std::shared_ptr<const std::vector<DetailLevel>>;
  Levels levelsFor(std::span<const Vec3> positions, std::span<const uint32_t> indices);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::vector<uint32_t> indices;
    size_t vertexCount = 0;
    Levels levels;
  };
  // Topologies a game session draws are few; past this the cache starts again.
  static constexpr size_t kMaxEntries = 32;
  std::unordered_multimap<uint64_t, Entry> entries_;
};

}  // namespace platform
