#pragma once
// A flat rectangle with rounded corners in the x-y plane, facing the default camera (-z):
// cards, buttons and trays drawn as meshes.

#include "platform/mesh/MeshData.h"

namespace platform {

struct RoundedQuadShape {
  float width = 1.0f;
  float height = 1.0f;
  float cornerRadius = 0.15f;  // clamped to half the shorter side
  int cornerSegments = 6;
};

MeshData makeRoundedQuad(const RoundedQuadShape& shape = {});

}  // namespace platform
