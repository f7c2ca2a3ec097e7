#pragma once
// The visible part of a "filled" UI image as a triangle fan in quad fractions (0..1): a cut
// rectangle for horizontal and vertical fills, a pie slice for radial ones.

#include <array>

#include "platform/core/Math.h"
#include "platform/gpu/DrawList.h"

namespace platform {

struct FillPolygon {
  // Fan order: triangles (0, i, i+1). Radial: point 0 is the centre.
  std::array<Vec2, 8> points{};
  int count = 0;

  int triangleCount() const { return count >= 3 ? count - 2 : 0; }
};

FillPolygon fillPolygon(FillMethod method, FillOrigin origin, bool clockwise, float amount);

}  // namespace platform
