/*
 * Answers each request from the first of three sources that has it: a table in memory, the disk
 * cache, or a fresh build that is then written to disk. The memory key covers only triangles and
 * vertex count, so copies in different shapes share an entry, while the disk key also covers
 * positions and so belongs to one exact shape. Bytes read from disk are checked in full before
 * use, and a rejected entry leads to a rebuild.
 */
#include "platform/gpu/DetailLevelCache.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/cache/DiskCache.h"

namespace platform {

namespace {

// Folds in one whole index per step, seeded with the vertex count. Different lists can still
// collide, so levelsFor compares the indices themselves.
uint64_t hashOf(std::span<const uint32_t> indices, size_t vertexCount) {
  uint64_t h = 1469598103934665603ull ^ vertexCount;
  for (uint32_t i : indices) h = (h ^ i) * 1099511628211ull;
  return h;
}

constexpr std::string_view kKind = "detail-levels";
// Bumped whenever the way levels are worked out changes, so older entries miss.
constexpr uint64_t kBuilderVersion = 1;

uint64_t diskKeyOf(std::span<const Vec3> positions, std::span<const uint32_t> indices) {
  // The position count goes in ahead of the raw bytes, fixing where positions end and indices
  // begin.
  return DiskCache::Hasher()
      .add(kKind)
      .add(kBuilderVersion)
      .add(static_cast<uint64_t>(positions.size()))
      .add(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(positions.data()), positions.size_bytes()))
      .add(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(indices.data()), indices.size_bytes()))
      .value();
}

void append(std::vector<uint8_t>& out, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

// Layout: level count, then for each level its edge length, index count and indices, in the
// machine's own byte order. decode must read the same sequence; a change here needs a new
// kBuilderVersion.
std::vector<uint8_t> encode(const std::vector<DetailLevel>& levels) {
  std::vector<uint8_t> out;
  const uint32_t count = static_cast<uint32_t>(levels.size());
  append(out, &count, sizeof count);
  for (const DetailLevel& level : levels) {
    const uint32_t n = static_cast<uint32_t>(level.indices.size());
    append(out, &level.meanEdgeLength, sizeof level.meanEdgeLength);
    append(out, &n, sizeof n);
    append(out, level.indices.data(), n * sizeof(uint32_t));
  }
  return out;
}

// Nothing unless every level is whole triangles over the mesh's own vertices.
std::optional<std::vector<DetailLevel>> decode(const std::vector<uint8_t>& bytes, size_t vertexCount) {
  size_t at = 0;
  auto take = [&](void* to, size_t size) {
    // `at` never passes the end, so this subtraction cannot wrap.
    if (bytes.size() - at < size) return false;
    std::memcpy(to, bytes.data() + at, size);
    at += size;
    return true;
  };
  uint32_t count = 0;
  if (!take(&count, sizeof count) || count == 0 || count > 64) return std::nullopt;
  std::vector<DetailLevel> levels(count);
  for (DetailLevel& level : levels) {
    uint32_t n = 0;
    if (!take(&level.meanEdgeLength, sizeof level.meanEdgeLength) || !take(&n, sizeof n) || n % 3 != 0) return std::nullopt;
    // Checked before the resize, so a corrupt count cannot trigger a huge allocation, and the
    // unchecked take below always succeeds. With 10 bytes left, 10 / 4 = 2, so n = 3 is refused.
    if ((bytes.size() - at) / sizeof(uint32_t) < n) return std::nullopt;
    level.indices.resize(n);
    take(level.indices.data(), n * sizeof(uint32_t));
    for (uint32_t i : level.indices)
      if (i >= vertexCount) return std::nullopt;
  }
  if (at != bytes.size()) return std::nullopt;
  return levels;
}

// Levels from an earlier run when the cache holds them for exactly this mesh, else built now.
std::vector<DetailLevel> loadOrBuild(std::span<const Vec3> positions, std::span<const uint32_t> indices) {
  DiskCache& cache = DiskCache::shared();
  const uint64_t key = diskKeyOf(positions, indices);
  if (auto stored = cache.load(kKind, key))
    if (auto levels = decode(*stored, positions.size())) return std::move(*levels);
  std::vector<DetailLevel> levels = buildDetailLevels(positions, indices);
  cache.store(kKind, key, encode(levels));
  return levels;
}

}  // namespace

DetailLevelCache::Levels DetailLevelCache::levelsFor(std::span<const Vec3> positions,
                                                    std::span<const uint32_t> indices) {
  const uint64_t key = hashOf(indices, positions.size());
  auto [first, last] = entries_.equal_range(key);
  for (auto it = first; it != last; ++it) {
    const Entry& e = it->second;
    if (e.vertexCount == positions.size() && std::equal(e.indices.begin(), e.indices.end(), indices.begin(), indices.end()))
      return e.levels;
  }
  // With 32 entries held, a new topology empties the table and ends up alone in it. Callers still
  // holding levels keep them alive through their shared pointers.
  if (entries_.size() >= kMaxEntries) entries_.clear();
  Entry entry{{indices.begin(), indices.end()}, positions.size(),
              std::make_shared<const std::vector<DetailLevel>>(loadOrBuild(positions, indices))};
  // Copied before the move below, which leaves entry.levels null.
  Levels levels = entry.levels;
  entries_.emplace(key, std::move(entry));
  return levels;
}

}  // namespace platform
