#pragma once
// Where a small picture of the glow is lit, as rectangles of whole tiles. Adding the glow is a
// full-size pass that a software rasteriser pays for pixel by pixel, and most of a frame has no
// glow at all: it is added only inside these rectangles. Where a tile's glow is one colour all
// over (a backdrop that glows evenly), it is added as that flat colour: the same pixels, and on
// a software GL a fraction of the cost of reading the glow's picture for each one.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gpu/Image.h"
#include "platform/gpu/RenderHandles.h"

namespace platform {

struct FlatGlow {
  DrawRect rect;
  Rgba8 colour;  // alpha 0: the glow only adds light
  constexpr bool operator==(const FlatGlow&) const = default;
};

class GlowSpots {
 public:
  // A texel is lit when a colour channel is above this: the faint edge of a glow, two levels of
  // 255 or less, adds nothing the eye sees (less than the picture's own 8-bit steps show).
  static constexpr uint8_t kFaintest = 2;

  // `rgba`: `width` x `height` texels of 4 bytes, rows bottom first (as GL reads them back).
  // A tile of `tile` x `tile` texels counts when a texel within one texel of it is lit: the
  // picture is scaled up with bilinear filtering, which spreads each texel that far. It is flat
  // when every texel within that reach has the same colour.
  void find(const uint8_t* rgba, int width, int height, int tile);
  // Fractions of the picture, lower-left origin; neighbouring tiles merged. Both empty: nothing
  // glows. rects() are the lit tiles that are not flat.
  const std::vector<DrawRect>& rects() const { return rects_; }
  const std::vector<FlatGlow>& flatRects() const { return flat_; }

 private:
  struct Run {
    int from, to;  // tiles [from, to) of one row
    size_t rect;   // the rectangle it extends
  };
  void markAround(int x0, int x1, int y);
  void markFlatTiles(const uint8_t* rgba);
  void collectRects();

  int width_ = 0, height_ = 0, tile_ = 1, tilesX_ = 0, tilesY_ = 0;
  // Per tile: 0 not lit, kVaries lit, otherwise kFlat | its colour's three bytes.
  static constexpr uint32_t kVaries = 1u << 25, kFlat = 1u << 24;
  std::vector<uint32_t> kind_;
  std::vector<Run> previousRow_, row_;
  std::vector<DrawRect> merged_;
  std::vector<uint32_t> mergedKinds_;
  std::vector<DrawRect> rects_;
  std::vector<FlatGlow> flat_;
};

}  // namespace platform
