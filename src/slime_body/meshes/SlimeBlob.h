#pragma once
// The soft body every slime activity starts from: a sphere of near-equal triangles, squashed
// into a puddle-like dome that sits flat on its base, with shared vertices so a deformer or a
// blend shape moves a surface, not loose shards.

#include "platform/mesh/MeshData.h"

namespace platform {

struct SlimeBlobShape {
  int subdivisions = 4;   // 2,562 vertices
  Vec3 size{1, 0.7f, 1};  // full width, height and depth before the base is flattened
  // Below this share of the height (from the bottom) the body spreads flat on the table.
  float base = 0.2f;
};

MeshData makeSlimeBlob(const SlimeBlobShape& shape = {});

}  // namespace platform
