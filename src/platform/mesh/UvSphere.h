#pragma once
// A latitude/longitude sphere: even UVs (u around, v from bottom to top), which suits painted
// and blend-shaped bodies better than an icosphere does.

#include "platform/mesh/MeshData.h"

namespace platform {

struct UvSphereShape {
  float radius = 0.5f;
  int segments = 48;  // around the equator, at least 3
  int rings = 24;     // pole to pole, at least 2
};

MeshData makeUvSphere(const UvSphereShape& shape = {});

}  // namespace platform
