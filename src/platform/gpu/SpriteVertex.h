#pragma once
// The vertex every 2D thing (sprites, UI images, text glyphs) is batched as.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/gpu/Image.h"

namespace platform {

struct SpriteVertex {
  float x = 0, y = 0, z = 0;
  float u = 0, v = 0;
  Rgba8 color;
};

}  // namespace platform
