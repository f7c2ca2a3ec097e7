#pragma once
// A mixing bowl: rounded outer wall, a soft rolled lip, and an inner wall, open at the top
// (the rim at y = 0, the bottom at y = -depth).

#include "platform/mesh/MeshData.h"

namespace platform {

struct BowlShape {
  float radius = 1.0f;      // outer radius at the rim
  float depth = 0.6f;
  float thickness = 0.06f;  // wall thickness, also the lip's diameter
  int segments = 48;
  int wallSteps = 12;
  int lipSteps = 8;
};

MeshData makeBowl(const BowlShape& shape = {});

}  // namespace platform
