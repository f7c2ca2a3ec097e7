/*
 * Builds coarser index lists by greedy edge collapse: one vertex is merged into a neighbour, so
 * the positions are only read. buildDetailLevels runs one Simplifier for all levels, and each
 * level goes on from the triangles and the queue the last one left. The Simplifier keeps a quadric
 * per vertex and a queue of directed edges ordered by cost. Queue entries are not updated in
 * place: a collapse raises the surviving vertex's version, and reduceTo drops entries whose
 * versions no longer match. A locked vertex cannot be merged away but can still take in others.
 */
#include "platform/mesh/DetailLevels.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <queue>
#include <unordered_map>

namespace platform {

namespace {

// Sum of squared distances to a set of planes, as a symmetric 4x4 matrix.
struct Quadric {
  double xx = 0, xy = 0, xz = 0, xw = 0, yy = 0, yz = 0, yw = 0, zz = 0, zw = 0, ww = 0;

  // The plane is the set of points where dot(n, p) + d is 0. n has to be of unit length for at()
  // to give a squared distance, which weight then scales.
  static Quadric ofPlane(Vec3 n, double d, double weight) {
    const double a = n.x, b = n.y, c = n.z;
    return {weight * a * a, weight * a * b, weight * a * c, weight * a * d, weight * b * b,
            weight * b * c, weight * b * d, weight * c * c, weight * c * d, weight * d * d};
  }
  void add(const Quadric& q) {
    xx += q.xx; xy += q.xy; xz += q.xz; xw += q.xw; yy += q.yy;
    yz += q.yz; yw += q.yw; zz += q.zz; zw += q.zw; ww += q.ww;
  }
  double at(Vec3 p) const {
    const double x = p.x, y = p.y, z = p.z;
    return x * x * xx + 2 * x * y * xy + 2 * x * z * xz + 2 * x * xw + y * y * yy + 2 * y * z * yz + 2 * y * yw +
           z * z * zz + 2 * z * zw + ww;
  }
};

using Triangle = std::array<uint32_t, 3>;

// A collapse that would turn a triangle by more than 45 degrees is refused: more lets coarse
// levels fold a few triangles inside out near poles and seams.
constexpr float kMinTurnCosine = 0.7f;

struct Candidate {
  double cost;
  uint32_t from, to;
  uint32_t fromVersion, toVersion;  // of the two quadrics the cost was worked out from
  bool operator>(const Candidate& other) const { return cost > other.cost; }
};

class Simplifier {
 public:
  // Triangles with an index out of range or a repeated vertex are left out, so the live count can
  // start below indices.size() / 3. Locks, quadrics and versions must be in place before the first
  // push, which reads all three.
  Simplifier(std::span<const Vec3> positions, std::span<const uint32_t> indices) : positions_(positions) {
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      Triangle tri{indices[t], indices[t + 1], indices[t + 2]};
      const bool valid = tri[0] < positions.size() && tri[1] < positions.size() && tri[2] < positions.size();
      if (valid && tri[0] != tri[1] && tri[1] != tri[2] && tri[0] != tri[2]) triangles_.push_back(tri);
    }
    alive_.assign(triangles_.size(), true);
    liveTriangles_ = triangles_.size();
    trianglesOf_.resize(positions.size());
    for (uint32_t t = 0; t < triangles_.size(); ++t)
      for (uint32_t v : triangles_[t]) trianglesOf_[v].push_back(t);
    lockBordersAndSeams();
    buildQuadrics();
    versions_.assign(positions.size(), 0);
    // Each inner edge is in two triangles, once each way: one push per direction.
    for (const Triangle& tri : triangles_)
      for (int e = 0; e < 3; ++e) push(tri[e], tri[(e + 1) % 3]);
  }

  size_t liveTriangles() const { return liveTriangles_; }

  // Collapses edges, cheapest first, until at most `target` triangles are left or none can go.
  void reduceTo(size_t target) {
    while (liveTriangles_ > target && !queue_.empty()) {
      const Candidate c = queue_.top();
      queue_.pop();
      // A changed quadric was queued afresh with every edge it touches: old entries just go.
      if (c.fromVersion != versions_[c.from] || c.toVersion != versions_[c.to]) continue;
      // A vertex merged away keeps its version, so entries that point to it can pass the check
      // above; they fail here because no live triangle holds it any more.
      if (locked_[c.from] || !adjacent(c.from, c.to)) continue;
      // A refused candidate is dropped, and the edge is tried again only after a collapse next to
      // it queues it afresh.
      if (collapseKeepsShape(c.from, c.to)) collapse(c.from, c.to);
    }
  }

  std::vector<uint32_t> liveIndices() const {
    std::vector<uint32_t> out;
    out.reserve(liveTriangles_ * 3);
    for (size_t t = 0; t < triangles_.size(); ++t)
      if (alive_[t]) out.insert(out.end(), triangles_[t].begin(), triangles_[t].end());
    return out;
  }

 private:
  void lockBordersAndSeams() {
    locked_.assign(positions_.size(), false);
    // An edge used by one triangle only lies on an open border.
    std::unordered_map<uint64_t, int> edgeUses;
    edgeUses.reserve(triangles_.size() * 3);
    // The smaller index goes in the high half, so both directions of an edge count under one key:
    // 7 to 3 and 3 to 7 are the same entry.
    auto key = [](uint32_t a, uint32_t b) { return (uint64_t{std::min(a, b)} << 32) | std::max(a, b); };
    for (const Triangle& tri : triangles_)
      for (int e = 0; e < 3; ++e) ++edgeUses[key(tri[e], tri[(e + 1) % 3])];
    for (const auto& [edge, uses] : edgeUses)
      if (uses == 1) locked_[edge >> 32] = locked_[edge & 0xFFFFFFFFu] = true;
    // Two vertices at one place (a texture seam, a pole) must stay together to leave no gap.
    std::unordered_map<uint64_t, uint32_t> firstAt;
    firstAt.reserve(positions_.size());
    for (uint32_t v = 0; v < positions_.size(); ++v) {
      uint32_t bits[3];
      std::memcpy(bits, &positions_[v], sizeof(bits));
      // Positions match by their exact bits, mixed into one number. Should two different places
      // mix to the same number, the result is extra locked vertices, not a gap.
      const uint64_t place = (uint64_t{bits[0]} * 0x9E3779B97F4A7C15ull) ^ (uint64_t{bits[1]} * 0xC2B2AE3D27D4EB4Full) ^
                             (uint64_t{bits[2]} * 0x165667B19E3779F9ull);
      auto [it, inserted] = firstAt.try_emplace(place, v);
      if (!inserted) locked_[v] = locked_[it->second] = true;
    }
  }

  void buildQuadrics() {
    quadrics_.assign(positions_.size(), Quadric{});
    for (const Triangle& tri : triangles_) {
      const Vec3 a = positions_[tri[0]], b = positions_[tri[1]], c = positions_[tri[2]];
      const Vec3 n = cross(b - a, c - a);
      const float area2 = n.length();
      // The cross product's length is twice the area. A triangle with no area has no plane and
      // would divide by zero, so it adds nothing; the others weigh by area, 0.5 for a right
      // triangle with legs of 1.
      if (area2 <= 0) continue;
      const Vec3 unit = n / area2;
      const Quadric q = Quadric::ofPlane(unit, -static_cast<double>(dot(unit, a)), area2 * 0.5);
      for (uint32_t v : tri) quadrics_[v].add(q);
    }
  }

  double cost(uint32_t from, uint32_t to) const {
    Quadric q = quadrics_[from];
    q.add(quadrics_[to]);
    // A whisper of edge length keeps flat stretches from collapsing in an arbitrary order.
    const Vec3 d = positions_[to] - positions_[from];
    // The merged vertex ends up at `to`, so the joint quadric is measured there. Rounding can
    // bring a zero sum slightly below zero, hence the max.
    return std::max(q.at(positions_[to]), 0.0) + 1e-6 * static_cast<double>(dot(d, d));
  }

  void push(uint32_t from, uint32_t to) {
    if (!locked_[from]) queue_.push({cost(from, to), from, to, versions_[from], versions_[to]});
  }

  bool adjacent(uint32_t from, uint32_t to) const {
    for (uint32_t t : trianglesOf_[from])
      if (alive_[t] && std::find(triangles_[t].begin(), triangles_[t].end(), to) != triangles_[t].end()) return true;
    return false;
  }

  static bool contains(const Triangle& tri, uint32_t v) { return tri[0] == v || tri[1] == v || tri[2] == v; }

  Vec3 normalOf(const Triangle& tri) const {
    return cross(positions_[tri[1]] - positions_[tri[0]], positions_[tri[2]] - positions_[tri[0]]);
  }

  bool collapseKeepsShape(uint32_t from, uint32_t to) const {
    for (uint32_t t : trianglesOf_[from]) {
      // Triangles holding both ends vanish in the collapse, so only the ones that would be
      // stretched are compared.
      if (!alive_[t] || contains(triangles_[t], to)) continue;
      Triangle moved = triangles_[t];
      for (uint32_t& v : moved)
        if (v == from) v = to;
      const Vec3 before = normalOf(triangles_[t]), after = normalOf(moved);
      const float lengths = before.length() * after.length();
      // The dot product equals the cosine times both lengths, so this tests the angle without
      // dividing. A triangle with no area before or after refuses the collapse.
      if (lengths <= 0 || dot(before, after) < kMinTurnCosine * lengths) return false;
    }
    return true;
  }

  void collapse(uint32_t from, uint32_t to) {
    std::vector<uint32_t>& target = trianglesOf_[to];
    for (uint32_t t : trianglesOf_[from]) {
      if (!alive_[t]) continue;
      Triangle& tri = triangles_[t];
      if (contains(tri, to)) {
        alive_[t] = false;
        --liveTriangles_;
        continue;
      }
      for (uint32_t& v : tri)
        if (v == from) v = to;
      // No duplicate can arise: a triangle that reaches this line did not hold `to`, so it was not
      // in its list.
      target.push_back(t);
    }
    trianglesOf_[from].clear();
    std::erase_if(target, [&](uint32_t t) { return !alive_[t]; });
    quadrics_[to].add(quadrics_[from]);
    // Outdates the queued entries that start or end at `to`, so its edges must be pushed again
    // below with the new version.
    ++versions_[to];
    locked_[from] = true;  // gone: nothing collapses from it again
    // The edges around `to` changed cost, and some are new.
    neighbours_.clear();
    for (uint32_t t : target)
      for (uint32_t v : triangles_[t])
        if (v != to) neighbours_.push_back(v);
    std::sort(neighbours_.begin(), neighbours_.end());
    neighbours_.erase(std::unique(neighbours_.begin(), neighbours_.end()), neighbours_.end());
    for (uint32_t v : neighbours_) {
      push(v, to);
      push(to, v);
    }
  }

  // A view of the caller's array, which must outlive the Simplifier.
  std::span<const Vec3> positions_;
  std::vector<Triangle> triangles_;
  std::vector<bool> alive_;
  std::vector<std::vector<uint32_t>> trianglesOf_;
  std::vector<bool> locked_;
  std::vector<Quadric> quadrics_;
  std::vector<uint32_t> versions_;
  std::vector<uint32_t> neighbours_;
  std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> queue_;
  size_t liveTriangles_ = 0;
};

}  // namespace

float meanEdgeLength(std::span<const Vec3> positions, std::span<const uint32_t> indices) {
  double sum = 0;
  size_t edges = 0;
  for (size_t t = 0; t + 2 < indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      const uint32_t a = indices[t + e], b = indices[t + (e + 1) % 3];
      if (a >= positions.size() || b >= positions.size()) continue;
      sum += (positions[a] - positions[b]).length();
      ++edges;
    }
  return edges ? static_cast<float>(sum / static_cast<double>(edges)) : 0.0f;
}

std::vector<DetailLevel> buildDetailLevels(std::span<const Vec3> positions, std::span<const uint32_t> indices,
                                           const DetailLevelOptions& options) {
  std::vector<DetailLevel> levels;
  // Level 0 copies the indices as given, even triangles the Simplifier leaves out.
  levels.push_back({std::vector<uint32_t>(indices.begin(), indices.end()), meanEdgeLength(positions, indices)});
  Simplifier simplifier(positions, indices);
  const float keep = std::clamp(options.keepPerLevel, 0.05f, 0.95f);
  size_t previous = simplifier.liveTriangles();
  for (int level = 0; level < options.maxLevels; ++level) {
    // With 1000 triangles, keep 0.5 and a minimum of 200, the targets are 500 and then 250 if each
    // is met exactly; the next, 125, ends the loop, which leaves three levels counting the mesh.
    const size_t target = static_cast<size_t>(static_cast<float>(previous) * keep);
    if (target < options.minTriangles) break;
    simplifier.reduceTo(target);
    // The limit below lies halfway between no reduction and the target: from 1000 triangles with
    // keep 0.5, a result above 750 ends the loop.
    const size_t reached = simplifier.liveTriangles();
    // Hardly any smaller (everything left is locked or would fold): not worth a level.
    if (static_cast<float>(reached) > static_cast<float>(previous) * (1 + keep) * 0.5f) break;
    std::vector<uint32_t> kept = simplifier.liveIndices();
    const float edge = meanEdgeLength(positions, kept);
    levels.push_back({std::move(kept), edge});
    previous = reached;
  }
  return levels;
}

}  // namespace platform
