#pragma once
// A box with softly rounded edges and corners (soap bars, knife handles, boards, slices),
// centred on the origin.

#include "platform/mesh/MeshData.h"

namespace platform {

struct RoundedBoxShape {
  Vec3 size{1, 1, 1};
  float roundness = 0.2f;  // 0 a sharp box, 1 as round as it gets (an ellipsoid)
  int subdivisions = 3;
};

MeshData makeRoundedBox(const RoundedBoxShape& shape = {});

}  // namespace platform
