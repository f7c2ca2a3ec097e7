#pragma once

namespace platform {

// A rectangle of whole pixels, lower-left origin (as GL's viewport and scissor take it).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace platform
