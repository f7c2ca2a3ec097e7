#pragma once
// A surface of revolution about the y axis from a profile of (radius, height) points: bowls,
// cups, jars, lids. The outside of the surface is on the right of the profile's direction of
// travel (radius to the right, height up): walk the outer wall upwards, the inner wall down.

#include <span>

#include "platform/mesh/MeshData.h"

namespace platform {

MeshData makeLathe(std::span<const Vec2> profile, int segments);

}  // namespace platform
