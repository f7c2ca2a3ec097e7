#pragma once
// SVG pictures drawn once, at load, at the pixel size they will be shown at (sharp at any
// screen resolution, unlike a PNG scaled up).

#include <string>

#include "platform/gpu/Image.h"

namespace platform {

class SvgRasterizer {
 public:
  // Draws the whole document fitted into width x height pixels, keeping its proportions.
  // height <= 0 takes the height from the document's own aspect ratio.
  static Image rasterize(const std::string& path, int width, int height, RenderStatus& status);
  // The document's own size in pixels; false when it cannot be read or gives none.
  static bool intrinsicSize(const std::string& path, int& width, int& height);
};

}  // namespace platform
