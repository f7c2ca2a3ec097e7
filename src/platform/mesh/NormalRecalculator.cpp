#include "platform/mesh/NormalRecalculator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Float4.h"

namespace platform {
namespace {

constexpr size_t kBlock = 4;  // vertices normalised together
constexpr size_t kStride = NormalPlan::kSlotStride;
constexpr size_t kSum = 4;  // offset of the normal sum inside a vertex's slot
// Below this squared length a sum is treated as no normal at all.
constexpr float kMinSquaredLength = 1e-30f;

size_t roundUpToBlock(size_t n) { return (n + kBlock - 1) / kBlock * kBlock; }

inline void addTo(float* __restrict slot, Float4 v) { store4(slot + kSum, load4(slot + kSum) + v); }

// All six triangles of a fan's centre are in the fan, so its sum is stored, not added to.
// (The plan arrives as a restrict pointer, or every store into the sums makes the compiler read the
// indices again.)
void accumulateFans(size_t count, const uint32_t* __restrict f, float* __restrict s) {
  for (size_t i = 0; i < count; ++i, f += NormalPlan::kFanSize + 1) {
    const Float4 c = load4(s + f[0]);
    const Float4 e0 = load4(s + f[1]) - c, e1 = load4(s + f[2]) - c, e2 = load4(s + f[3]) - c;
    const Float4 e3 = load4(s + f[4]) - c, e4 = load4(s + f[5]) - c, e5 = load4(s + f[6]) - c;
    const Float4 n0 = crossZXY(e0, e1), n1 = crossZXY(e1, e2), n2 = crossZXY(e2, e3);
    const Float4 n3 = crossZXY(e3, e4), n4 = crossZXY(e4, e5), n5 = crossZXY(e5, e0);
    store4(s + f[0] + kSum, ((n0 + n1) + (n2 + n3)) + (n4 + n5));
    addTo(s + f[1], n5 + n0);
    addTo(s + f[2], n0 + n1);
    addTo(s + f[3], n1 + n2);
    addTo(s + f[4], n2 + n3);
    addTo(s + f[5], n3 + n4);
    addTo(s + f[6], n4 + n5);
  }
}

void accumulatePairs(size_t count, const uint32_t* __restrict q, float* __restrict s) {
  for (size_t i = 0; i < count; ++i, q += 4) {
    const Float4 a = load4(s + q[0]), e0 = load4(s + q[1]), e1 = load4(s + q[2]), b = load4(s + q[3]);
    const Float4 na = crossZXY(e0 - a, e1 - a), nb = crossZXY(e1 - b, e0 - b);
    const Float4 both = na + nb;
    addTo(s + q[0], na);
    addTo(s + q[1], both);
    addTo(s + q[2], both);
    addTo(s + q[3], nb);
  }
}

void accumulateSingles(size_t count, const uint32_t* __restrict t, float* __restrict s) {
  for (size_t i = 0; i < count; ++i, t += 3) {
    const Float4 a = load4(s + t[0]);
    const Float4 n = crossZXY(load4(s + t[1]) - a, load4(s + t[2]) - a);
    addTo(s + t[0], n);
    addTo(s + t[1], n);
    addTo(s + t[2], n);
  }
}

// Four sums as lanes: the (z, x, y, 0) vectors of four vertices turned into one vector of their
// x, one of their y and one of their z.
struct FourSums {
  Float4 x, y, z;
};
inline FourSums transpose(Float4 s0, Float4 s1, Float4 s2, Float4 s3) {
  const Float4 zx01 = shuffle<0, 4, 1, 5>(s0, s1), y01 = shuffle<2, 6, 3, 7>(s0, s1);
  const Float4 zx23 = shuffle<0, 4, 1, 5>(s2, s3), y23 = shuffle<2, 6, 3, 7>(s2, s3);
  return {shuffle<2, 3, 6, 7>(zx01, zx23), shuffle<0, 1, 4, 5>(y01, y23), shuffle<0, 1, 4, 5>(zx01, zx23)};
}

// Twelve floats x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3 from the lanes.
inline void storeInterleaved(float* out, Float4 x, Float4 y, Float4 z) {
  const Float4 xy01 = shuffle<0, 4, 1, 5>(x, y), xy23 = shuffle<2, 6, 3, 7>(x, y);
  const Float4 yz01 = shuffle<0, 4, 1, 5>(y, z), yz23 = shuffle<2, 6, 3, 7>(y, z);
  store4(out, shuffle<0, 1, 4, 2>(xy01, z));
  store4(out + 4, shuffle<2, 3, 4, 5>(yz01, xy23));
  store4(out + 8, shuffle<0, 2, 6, 7>(shuffle<2, 2, 6, 7>(z, xy23), yz23));
}

// One vertex the slow way: a sum too short to have a direction leaves the normal as it was.
inline void normaliseOne(const float* sum, Vec3& normal) {
  const float z = sum[0], x = sum[1], y = sum[2];
  const float squared = x * x + y * y + z * z;
  if (!(squared > kMinSquaredLength)) return;
  const float inverse = 1.0f / std::sqrt(squared);
  normal = {x * inverse, y * inverse, z * inverse};
}

}  // namespace

bool NormalRecalculator::planMatches(const MeshData& mesh) const {
  return planned_ && plannedVertices_ == mesh.positions.size() && plannedIndices_ == mesh.indices.size() &&
         plannedIndexData_ == mesh.indices.data();
}

void NormalRecalculator::prepare(const MeshData& mesh) {
  if (planMatches(mesh)) return;
  plan_.build(mesh.positions.size(), mesh.indices);
  plannedVertices_ = mesh.positions.size();
  plannedIndices_ = mesh.indices.size();
  plannedIndexData_ = mesh.indices.data();
  planned_ = true;
  const size_t padded = roundUpToBlock(plannedVertices_);
  slots_.assign(padded * kStride, 0.0f);
}

// One 16-byte load per vertex, which also picks up the next vertex's x; that lane is zeroed. The
// last vertex has no next one and is copied by hand.
void NormalRecalculator::stagePositions(const MeshData& mesh) {
  const size_t n = plannedVertices_;
  if (n == 0) return;
  float* __restrict slot = slots_.data();
  const float* __restrict p = &mesh.positions.data()->x;
  const Float4 zero = splat(0.0f);
  for (size_t i = 0; i + 1 < n; ++i) store4(slot + i * kStride, shuffle<0, 1, 2, 4>(load4(p + 3 * i), zero));
  float* last = slot + (n - 1) * kStride;
  last[0] = p[3 * (n - 1)];
  last[1] = p[3 * (n - 1) + 1];
  last[2] = p[3 * (n - 1) + 2];
}

void NormalRecalculator::accumulate() {
  float* s = slots_.data();
  accumulateFans(plan_.fanCount(), plan_.fans().data(), s);
  accumulatePairs(plan_.pairCount(), plan_.pairs().data(), s);
  accumulateSingles(plan_.singleCount(), plan_.singles().data(), s);
}

// Four vertices at a time, turned into lanes so that one square-root estimate serves four lengths.
// A block with a vertex that has no usable sum is done one vertex at a time, which leaves that
// one's normal as it was. The sums are cleared for the next frame on the way.
void NormalRecalculator::normalise(MeshData& mesh) {
  const size_t n = plannedVertices_;
  float* __restrict s = slots_.data() + kSum;
  float* __restrict out = &mesh.normals.data()->x;
  const Float4 zero = splat(0.0f);
  const size_t wholeBlocks = n / kBlock;
  for (size_t b = 0; b < wholeBlocks; ++b, s += kBlock * kStride, out += 3 * kBlock) {
    const FourSums sums =
        transpose(load4(s), load4(s + kStride), load4(s + 2 * kStride), load4(s + 3 * kStride));
    const Float4 squared = sums.x * sums.x + sums.y * sums.y + sums.z * sums.z;
    if (allGreater(squared, kMinSquaredLength)) {
      const Float4 inverse = inverseSqrt(squared);
      storeInterleaved(out, sums.x * inverse, sums.y * inverse, sums.z * inverse);
    } else {
      for (size_t j = 0; j < kBlock; ++j) normaliseOne(s + j * kStride, mesh.normals[kBlock * b + j]);
    }
    for (size_t j = 0; j < kBlock; ++j) store4(s + j * kStride, zero);
  }
  for (size_t i = wholeBlocks * kBlock; i < n; ++i, s += kStride) {
    normaliseOne(s, mesh.normals[i]);
    store4(s, zero);
  }
}

bool NormalRecalculator::writeNormals(MeshData& mesh) {
  if (!planMatches(mesh)) return false;
  if (mesh.normals.size() != plannedVertices_) mesh.normals.resize(plannedVertices_, Vec3{0, 0, 0});
  accumulate();
  normalise(mesh);
  mesh.markChanged();
  return true;
}

void NormalRecalculator::recalculate(MeshData& mesh) {
  prepare(mesh);
  stagePositions(mesh);
  writeNormals(mesh);
}

}  // namespace platform
