#include "platform/mesh/NormalPlan.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

constexpr uint32_t kNone = UINT32_MAX;
using Triangle = std::array<uint32_t, 3>;

// Triangles, their neighbours across each edge and the triangles around each vertex.
struct Topology {
  std::vector<Triangle> triangles;
  // neighbour[t][k]: the triangle across edge (corner k -> corner k+1) that runs the other way.
  std::vector<std::array<uint32_t, 3>> neighbour;
  std::vector<uint32_t> aroundStart;  // CSR over vertices
  std::vector<uint32_t> around;
};

uint64_t edgeKey(uint32_t a, uint32_t b) { return (uint64_t{std::min(a, b)} << 32) | std::max(a, b); }

void linkNeighbours(Topology& topo) {
  struct EdgeUse {
    uint64_t key;
    uint32_t triangle;
    uint32_t corner;
  };
  std::vector<EdgeUse> uses;
  uses.reserve(topo.triangles.size() * 3);
  for (uint32_t t = 0; t < topo.triangles.size(); ++t)
    for (uint32_t k = 0; k < 3; ++k)
      uses.push_back({edgeKey(topo.triangles[t][k], topo.triangles[t][(k + 1) % 3]), t, k});
  std::sort(uses.begin(), uses.end(), [](const EdgeUse& a, const EdgeUse& b) {
    return a.key != b.key ? a.key < b.key : a.triangle < b.triangle;
  });
  topo.neighbour.assign(topo.triangles.size(), {kNone, kNone, kNone});
  for (size_t i = 0; i < uses.size();) {
    size_t j = i;
    while (j < uses.size() && uses[j].key == uses[i].key) ++j;
    // Only an edge shared by exactly two triangles running opposite ways joins them.
    if (j - i == 2) {
      const EdgeUse& a = uses[i];
      const EdgeUse& b = uses[i + 1];
      if (topo.triangles[a.triangle][a.corner] == topo.triangles[b.triangle][(b.corner + 1) % 3]) {
        topo.neighbour[a.triangle][a.corner] = b.triangle;
        topo.neighbour[b.triangle][b.corner] = a.triangle;
      }
    }
    i = j;
  }
}

void listAround(Topology& topo, size_t vertexCount) {
  topo.aroundStart.assign(vertexCount + 1, 0);
  for (const Triangle& tri : topo.triangles)
    for (uint32_t v : tri) ++topo.aroundStart[v + 1];
  for (size_t v = 0; v < vertexCount; ++v) topo.aroundStart[v + 1] += topo.aroundStart[v];
  topo.around.resize(topo.aroundStart[vertexCount]);
  std::vector<uint32_t> fill(topo.aroundStart.begin(), topo.aroundStart.end() - 1);
  for (uint32_t t = 0; t < topo.triangles.size(); ++t)
    for (uint32_t v : topo.triangles[t]) topo.around[fill[v]++] = t;
}

// Colours vertices 0, 1, 2 so that neighbouring triangles agree, walking across shared edges.
// On a regular patch every triangle then has one vertex of colour 0, and the fans around the
// colour-0 vertices tile it exactly; near irregular vertices the colours clash and the fans
// there fall back to pairs.
std::vector<int8_t> colourVertices(const Topology& topo, size_t vertexCount) {
  std::vector<int8_t> colour(vertexCount, -1);
  std::vector<char> queued(topo.triangles.size(), 0);
  std::vector<uint32_t> queue;
  for (uint32_t seed = 0; seed < topo.triangles.size(); ++seed) {
    if (queued[seed]) continue;
    queued[seed] = 1;
    queue.assign(1, seed);
    for (size_t head = 0; head < queue.size(); ++head) {
      const uint32_t t = queue[head];
      const Triangle& tri = topo.triangles[t];
      bool used[3] = {false, false, false};
      for (uint32_t v : tri)
        if (colour[v] >= 0) used[colour[v]] = true;
      for (uint32_t v : tri) {
        if (colour[v] >= 0) continue;
        int8_t free = 0;
        while (free < 2 && used[free]) ++free;
        colour[v] = free;
        used[free] = true;
      }
      for (uint32_t n : topo.neighbour[t])
        if (n != kNone && !queued[n]) {
          queued[n] = 1;
          queue.push_back(n);
        }
    }
  }
  return colour;
}

// The ring of v in winding order if v has exactly six unused triangles that close around it.
bool closedRing(const Topology& topo, uint32_t v, const std::vector<char>& taken,
                std::array<uint32_t, NormalPlan::kFanSize>& ring) {
  const uint32_t begin = topo.aroundStart[v], end = topo.aroundStart[v + 1];
  if (end - begin != NormalPlan::kFanSize) return false;
  std::array<uint32_t, NormalPlan::kFanSize> from{}, to{};
  for (uint32_t i = begin; i < end; ++i) {
    const uint32_t t = topo.around[i];
    if (taken[t]) return false;
    const Triangle& tri = topo.triangles[t];
    const uint32_t k = tri[0] == v ? 0 : (tri[1] == v ? 1 : 2);
    from[i - begin] = tri[(k + 1) % 3];
    to[i - begin] = tri[(k + 2) % 3];
  }
  uint32_t current = from[0];
  for (size_t step = 0; step < NormalPlan::kFanSize; ++step) {
    ring[step] = current;
    const auto* next = std::find(from.begin(), from.end(), current);
    if (next == from.end()) return false;
    current = to[next - from.begin()];
  }
  if (current != ring[0]) return false;
  // Six distinct neighbours, or the fan folds over itself.
  std::array<uint32_t, NormalPlan::kFanSize> sorted = ring;
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

}  // namespace

void NormalPlan::build(size_t vertexCount, std::span<const uint32_t> indices) {
  fans_.clear();
  pairs_.clear();
  singles_.clear();
  outOfRange_ = 0;
  // Entries are stored as vertex * kSlotStride in 32 bits.
  if (vertexCount > kMaxVertices) {
    outOfRange_ = indices.size() / 3;
    return;
  }

  Topology topo;
  topo.triangles.reserve(indices.size() / 3);
  for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
    Triangle tri{indices[i], indices[i + 1], indices[i + 2]};
    if (tri[0] >= vertexCount || tri[1] >= vertexCount || tri[2] >= vertexCount) {
      ++outOfRange_;
      continue;
    }
    if (tri[0] == tri[1] || tri[1] == tri[2] || tri[2] == tri[0]) continue;
    topo.triangles.push_back(tri);
  }
  linkNeighbours(topo);
  listAround(topo, vertexCount);
  const std::vector<int8_t> colour = colourVertices(topo, vertexCount);

  std::vector<char> taken(topo.triangles.size(), 0);
  auto takeFan = [&](uint32_t v) {
    std::array<uint32_t, kFanSize> ring;
    if (!closedRing(topo, v, taken, ring)) return;
    for (uint32_t i = topo.aroundStart[v]; i < topo.aroundStart[v + 1]; ++i) taken[topo.around[i]] = 1;
    fans_.push_back(kSlotStride * v);
    for (uint32_t r : ring) fans_.push_back(kSlotStride * r);
  };
  for (uint32_t v = 0; v < vertexCount; ++v)
    if (colour[v] == 0) takeFan(v);
  for (uint32_t v = 0; v < vertexCount; ++v)
    if (colour[v] != 0) takeFan(v);

  for (uint32_t t = 0; t < topo.triangles.size(); ++t) {
    if (taken[t]) continue;
    taken[t] = 1;
    const Triangle& tri = topo.triangles[t];
    uint32_t k = 0;
    while (k < 3 && (topo.neighbour[t][k] == kNone || taken[topo.neighbour[t][k]])) ++k;
    if (k == 3) {
      for (uint32_t v : tri) singles_.push_back(kSlotStride * v);
      continue;
    }
    const uint32_t mate = topo.neighbour[t][k];
    taken[mate] = 1;
    const uint32_t e0 = tri[k], e1 = tri[(k + 1) % 3];
    uint32_t q = 0;
    for (uint32_t v : topo.triangles[mate])
      if (v != e0 && v != e1) q = v;
    for (uint32_t v : {tri[(k + 2) % 3], e0, e1, q}) pairs_.push_back(kSlotStride * v);
  }
}

}  // namespace platform
