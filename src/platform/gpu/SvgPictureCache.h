#pragma once
// SVG pictures through the disk cache: a picture is rasterised once per file content and pixel
// size and read back on later runs, which skips parsing and drawing the document. What comes
// back is the same pixels the rasteriser gives; an entry that fails its checks is drawn again.

#include <string>

#include "platform/gpu/Image.h"

namespace platform {

class DiskCache;

class SvgPictureCache {
 public:
  // As SvgRasterizer::rasterize (height > 0 here) and SvgRasterizer::intrinsicSize.
  static Image rasterize(const std::string& path, int width, int height, RenderStatus& status, DiskCache& cache);
  static bool intrinsicSize(const std::string& path, int& width, int& height, DiskCache& cache);
  // With the game's own cache.
  static Image rasterize(const std::string& path, int width, int height, RenderStatus& status);
  static bool intrinsicSize(const std::string& path, int& width, int& height);
};

}  // namespace platform
