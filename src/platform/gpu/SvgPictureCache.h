#pragma once
// SVG sprites through the disk cache: a picture is rasterised and its colour bled into its
// transparent margin once per file content and pixel size, and read back on later runs, which
// skips parsing, drawing and bleeding. What comes back is the same pixels as making it afresh;
// an entry that fails its checks is made again. Pictures the build baked (DiskCache::baked()) are
// read first, so a picture the build made is never drawn at run time.

#include <string>

#include "platform/gpu/Image.h"

namespace platform {

class DiskCache;

class SvgPictureCache {
 public:
  // As SvgRasterizer::rasterize followed by Image::bleedColourIntoTransparent (a size of 0 or less,
  // which the rasteriser works out, is made afresh each time), and as SvgRasterizer::intrinsicSize.
  static Image rasterizeBled(const std::string& path, int width, int height, RenderStatus& status, DiskCache& cache);
  static bool intrinsicSize(const std::string& path, int& width, int& height, DiskCache& cache);
  // With the game's own cache, after the baked pictures.
  static Image rasterizeBled(const std::string& path, int width, int height, RenderStatus& status);
  static bool intrinsicSize(const std::string& path, int& width, int& height);

  // From now on, appends a line "PATH WIDTH HEIGHT" to `file` for every picture asked for (the
  // sizes the build bakes are recorded so); an empty path stops.
  static void listRequestsIn(const std::string& file);
};

}  // namespace platform
