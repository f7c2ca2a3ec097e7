#include "platform/gpu/GlowSpots.h"

#include <algorithm>

namespace platform {

void GlowSpots::find(const uint8_t* rgba, int width, int height, int tile) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  tile_ = std::max(tile, 1);
  tilesX_ = (width_ + tile_ - 1) / tile_;
  tilesY_ = (height_ + tile_ - 1) / tile_;
  lit_.assign(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_), 0);
  // Run by run of lit texels along each row: a backdrop that glows all over is one run a row.
  auto litAt = [&](const uint8_t* row, int x) {
    const uint8_t* texel = row + static_cast<size_t>(x) * 4;
    return std::max({texel[0], texel[1], texel[2]}) > kFaintest;
  };
  for (int y = 0; y < height_; ++y) {
    const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width_) * 4;
    for (int x = 0; x < width_; ++x) {
      if (!litAt(row, x)) continue;
      const int from = x;
      while (x + 1 < width_ && litAt(row, x + 1)) ++x;
      markAround(from, x, y);
    }
  }
  collectRects();
}

// Texels [x0, x1] of row y are lit: the tiles within one texel of them glow.
void GlowSpots::markAround(int x0, int x1, int y) {
  const int tx0 = std::max(x0 - 1, 0) / tile_, tx1 = std::min(x1 + 1, width_ - 1) / tile_;
  const int ty0 = std::max(y - 1, 0) / tile_, ty1 = std::min(y + 1, height_ - 1) / tile_;
  for (int ty = ty0; ty <= ty1; ++ty) {
    uint8_t* tiles = lit_.data() + static_cast<size_t>(ty) * static_cast<size_t>(tilesX_);
    std::fill(tiles + tx0, tiles + tx1 + 1, uint8_t{1});
  }
}

// Runs of lit tiles along each row; a run spanning the same tiles as one in the row below
// makes that rectangle taller instead of starting another.
void GlowSpots::collectRects() {
  rects_.clear();
  previousRow_.clear();
  const float tileWidth = static_cast<float>(tile_) / static_cast<float>(std::max(width_, 1));
  const float tileHeight = static_cast<float>(tile_) / static_cast<float>(std::max(height_, 1));
  for (int ty = 0; ty < tilesY_; ++ty) {
    row_.clear();
    const uint8_t* lit = lit_.data() + static_cast<size_t>(ty) * static_cast<size_t>(tilesX_);
    for (int tx = 0; tx < tilesX_;) {
      if (!lit[tx]) {
        ++tx;
        continue;
      }
      const int from = tx;
      while (tx < tilesX_ && lit[tx]) ++tx;
      auto below = std::find_if(previousRow_.begin(), previousRow_.end(),
                                [&](const Run& r) { return r.from == from && r.to == tx; });
      size_t rect = rects_.size();
      if (below != previousRow_.end()) {
        rect = below->rect;
        rects_[rect].height += tileHeight;
      } else {
        rects_.push_back({static_cast<float>(from) * tileWidth, static_cast<float>(ty) * tileHeight,
                          static_cast<float>(tx - from) * tileWidth, tileHeight});
      }
      row_.push_back({from, tx, rect});
    }
    std::swap(previousRow_, row_);
  }
  // The last row and column of tiles may reach past the picture.
  for (DrawRect& r : rects_) {
    r.width = std::min(r.width, 1.0f - r.x);
    r.height = std::min(r.height, 1.0f - r.y);
  }
}

}  // namespace platform
