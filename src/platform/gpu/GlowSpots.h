#pragma once
// Where a small picture of the glow is lit, as rectangles of whole tiles. Adding the glow is a
// full-size pass that a software rasteriser pays for pixel by pixel, and most of a frame has no
// glow at all: it is added only inside these rectangles.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gpu/RenderHandles.h"

namespace platform {

class GlowSpots {
 public:
  // A texel is lit when a colour channel is above this: the faint edge of a glow, two levels of
  // 255 or less, adds nothing the eye sees (less than the picture's own 8-bit steps show).
  static constexpr uint8_t kFaintest = 2;

  // `rgba`: `width` x `height` texels of 4 bytes, rows bottom first (as GL reads them back).
  // A tile of `tile` x `tile` texels counts when a texel within one texel of it is lit: the
  // picture is scaled up with bilinear filtering, which spreads each texel that far.
  void find(const uint8_t* rgba, int width, int height, int tile);
  // Fractions of the picture, lower-left origin; neighbouring tiles merged. Empty: nothing glows.
  const std::vector<DrawRect>& rects() const { return rects_; }

 private:
  struct Run {
    int from, to;  // tiles [from, to) of one row
    size_t rect;   // the rectangle it extends
  };
  void markAround(int x0, int x1, int y);
  void collectRects();

  int width_ = 0, height_ = 0, tile_ = 1, tilesX_ = 0, tilesY_ = 0;
  std::vector<uint8_t> lit_;  // per tile
  std::vector<Run> previousRow_, row_;
  std::vector<DrawRect> rects_;
};

}  // namespace platform
