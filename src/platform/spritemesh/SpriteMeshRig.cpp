/*
 * Bends a flat grid by linear blend skinning. The constructor fixes the rest points, the bone
 * roots and two bone weights per vertex; restMesh() turns the grid into triangles; pose() computes
 * one matrix per bone and blends the two results for each vertex. All share one vertex order, row
 * by row from the bottom, so posed positions line up with the mesh's UVs and indices. Both sides
 * of size must be nonzero, because heights and UVs are divided by them.
 */
#include "platform/spritemesh/SpriteMeshRig.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
  Affine then(const Affine& m) const {  // this ∘ m: m applied first
    return {a * m.a + c * m.b, b * m.a + d * m.b, a * m.c + c * m.d, b * m.c + d * m.d,
            a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
Affine rotate(float degrees) {
  const float r = degrees * 3.14159265f / 180.0f;
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}
Affine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }

}  // namespace

// With height 2.6, 3 bones and 8 rows, row 4 is at y = 1.3, so along is 1.5: bones 1 and 2 get
// half each. In the top row along is 3, so lower and upper both clamp to bone 2, which takes the
// full weight.
SpriteMeshRig::SpriteMeshRig(Vec2 size, int columns, int rows, int bones)
    : size_(size), columns_(std::max(1, columns)), rows_(std::max(1, rows)) {
  const int n = std::max(1, bones);
  for (int i = 0; i < n; ++i) boneHeights_.push_back(size_.y * static_cast<float>(i) / static_cast<float>(n));
  for (int r = 0; r <= rows_; ++r) {
    const float y = size_.y * static_cast<float>(r) / static_cast<float>(rows_);
    // Between the roots of the two bones around this height; above the last root, all on it.
    const float along = y / size_.y * static_cast<float>(n);
    const int lower = std::min(n - 1, static_cast<int>(std::floor(along)));
    const int upper = std::min(n - 1, lower + 1);
    const float t = upper == lower ? 0 : std::clamp(along - static_cast<float>(lower), 0.0f, 1.0f);
    for (int c = 0; c <= columns_; ++c) {
      const float x = size_.x * (static_cast<float>(c) / static_cast<float>(columns_) - 0.5f);
      rest_.push_back({x, y});
      weights_.push_back({{lower, upper}, {1 - t, t}});
    }
  }
  // Sized once here as scratch space; pose() overwrites it on every call although it is const.
  matrices_.resize(static_cast<size_t>(n) * 6);
}

MeshData SpriteMeshRig::restMesh() const {
  MeshData m;
  m.name = "SpriteMesh";
  for (size_t i = 0; i < rest_.size(); ++i) {
    m.positions.push_back({rest_[i].x, rest_[i].y, 0});
    m.normals.push_back({0, 0, -1});
    m.uvs.push_back({rest_[i].x / size_.x + 0.5f, rest_[i].y / size_.y});
  }
  const auto at = [this](int c, int r) { return static_cast<uint32_t>(r * (columns_ + 1) + c); };
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      m.indices.insert(m.indices.end(), {at(c, r), at(c, r + 1), at(c + 1, r + 1)});
      m.indices.insert(m.indices.end(), {at(c, r), at(c + 1, r + 1), at(c + 1, r)});
    }
  return m;
}

void SpriteMeshRig::pose(const std::vector<BonePose>& bones, std::vector<Vec3>& positions) const {
  // Each bone's skin matrix: its posed frame (the parent's, moved up the chain) after the inverse
  // of its rest frame (a plain lift to its root).
  Affine parent;
  float parentHeight = 0;
  for (size_t i = 0; i < boneHeights_.size(); ++i) {
    // Bones without a given pose stay unbent and unscaled relative to their parent.
    const BonePose p = i < bones.size() ? bones[i] : BonePose{};
    // Read from right to left: a point is scaled along the bone's own axes, turned about its root,
    // lifted to that root and then moved with the parent. Bends and squashes therefore add up
    // along the chain.
    const Affine posed = parent.then(translate(0, boneHeights_[i] - parentHeight)).then(rotate(p.degrees)).then(scale(p.scale));
    // With all bones at rest the two lifts cancel and skin is the identity, which gives back the
    // rest grid.
    const Affine skin = posed.then(translate(0, -boneHeights_[i]));
    float* m = &matrices_[i * 6];
    m[0] = skin.a, m[1] = skin.b, m[2] = skin.c, m[3] = skin.d, m[4] = skin.tx, m[5] = skin.ty;
    parent = posed;
    parentHeight = boneHeights_[i];
  }
  positions.resize(rest_.size());
  for (size_t v = 0; v < rest_.size(); ++v) {
    // The weights sum to 1, so a vertex whose two bones agree lands exactly where both put it.
    Vec2 out{0, 0};
    for (int k = 0; k < 2; ++k) {
      const float* m = &matrices_[static_cast<size_t>(weights_[v].bone[k]) * 6];
      const Affine skin{m[0], m[1], m[2], m[3], m[4], m[5]};
      const Vec2 p = skin.apply(rest_[v]);
      out.x += p.x * weights_[v].weight[k];
      out.y += p.y * weights_[v].weight[k];
    }
    positions[v] = {out.x, out.y, 0};
  }
}

}  // namespace platform
