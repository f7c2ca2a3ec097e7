#pragma once
// A tube along a path: ropes, strands of stretched slime, straws. The path can move every frame
// (updateTube rewrites the vertices in place, allocating nothing).

#include <span>

#include "platform/mesh/MeshData.h"

namespace platform {

struct TubeShape {
  float radius = 0.05f;  // used where no per-point radius is given
  int sides = 12;        // at least 3
  bool capEnds = true;
};

// `path` needs at least two points; `radii` is empty or one per point (a strand that tapers).
MeshData makeTube(std::span<const Vec3> path, const TubeShape& shape, std::span<const float> radii = {});
// The same tube following a new path of the same length; false (mesh untouched) if it does not fit.
bool updateTube(MeshData& tube, std::span<const Vec3> path, const TubeShape& shape, std::span<const float> radii = {});

}  // namespace platform
