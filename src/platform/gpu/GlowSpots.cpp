#include "platform/gpu/GlowSpots.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

uint32_t colourOf(const uint8_t* texel) {
  uint32_t rgb = 0;
  std::memcpy(&rgb, texel, 3);
  return rgb;
}

}  // namespace

void GlowSpots::find(const uint8_t* rgba, int width, int height, int tile) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  tile_ = std::max(tile, 1);
  tilesX_ = (width_ + tile_ - 1) / tile_;
  tilesY_ = (height_ + tile_ - 1) / tile_;
  kind_.assign(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_), 0);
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
  markFlatTiles(rgba);
  collectRects();
}

// Texels [x0, x1] of row y are lit: the tiles within one texel of them glow.
void GlowSpots::markAround(int x0, int x1, int y) {
  const int tx0 = std::max(x0 - 1, 0) / tile_, tx1 = std::min(x1 + 1, width_ - 1) / tile_;
  const int ty0 = std::max(y - 1, 0) / tile_, ty1 = std::min(y + 1, height_ - 1) / tile_;
  for (int ty = ty0; ty <= ty1; ++ty) {
    uint32_t* tiles = kind_.data() + static_cast<size_t>(ty) * static_cast<size_t>(tilesX_);
    std::fill(tiles + tx0, tiles + tx1 + 1, kVaries);
  }
}

// A lit tile whose reach (its texels and one more all round, as far as the picture goes) holds
// one colour: bilinear filtering gives every pixel of it exactly that colour.
void GlowSpots::markFlatTiles(const uint8_t* rgba) {
  for (int ty = 0; ty < tilesY_; ++ty)
    for (int tx = 0; tx < tilesX_; ++tx) {
      uint32_t& kind = kind_[static_cast<size_t>(ty) * static_cast<size_t>(tilesX_) + static_cast<size_t>(tx)];
      if (kind == 0) continue;
      const int x0 = std::max(tx * tile_ - 1, 0), x1 = std::min((tx + 1) * tile_, width_ - 1);
      const int y0 = std::max(ty * tile_ - 1, 0), y1 = std::min((ty + 1) * tile_, height_ - 1);
      const auto texel = [&](int x, int y) {
        return rgba + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
      };
      const uint32_t colour = colourOf(texel(x0, y0));
      bool flat = true;
      for (int y = y0; y <= y1 && flat; ++y)
        for (int x = x0; x <= x1 && flat; ++x) flat = colourOf(texel(x, y)) == colour;
      if (flat) kind = kFlat | colour;
    }
}

// Runs of tiles of one kind along each row; a run spanning the same tiles as one of the same
// kind in the row below makes that rectangle taller instead of starting another.
void GlowSpots::collectRects() {
  merged_.clear();
  mergedKinds_.clear();
  previousRow_.clear();
  const float tileWidth = static_cast<float>(tile_) / static_cast<float>(std::max(width_, 1));
  const float tileHeight = static_cast<float>(tile_) / static_cast<float>(std::max(height_, 1));
  for (int ty = 0; ty < tilesY_; ++ty) {
    row_.clear();
    const uint32_t* kinds = kind_.data() + static_cast<size_t>(ty) * static_cast<size_t>(tilesX_);
    for (int tx = 0; tx < tilesX_;) {
      const uint32_t kind = kinds[tx];
      if (kind == 0) {
        ++tx;
        continue;
      }
      const int from = tx;
      while (tx < tilesX_ && kinds[tx] == kind) ++tx;
      auto below = std::find_if(previousRow_.begin(), previousRow_.end(), [&](const Run& r) {
        return r.from == from && r.to == tx && mergedKinds_[r.rect] == kind;
      });
      size_t rect = merged_.size();
      if (below != previousRow_.end()) {
        rect = below->rect;
        merged_[rect].height += tileHeight;
      } else {
        merged_.push_back({static_cast<float>(from) * tileWidth, static_cast<float>(ty) * tileHeight,
                           static_cast<float>(tx - from) * tileWidth, tileHeight});
        mergedKinds_.push_back(kind);
      }
      row_.push_back({from, tx, rect});
    }
    std::swap(previousRow_, row_);
  }
  rects_.clear();
  flat_.clear();
  for (size_t i = 0; i < merged_.size(); ++i) {
    DrawRect r = merged_[i];
    // The last row and column of tiles may reach past the picture.
    r.width = std::min(r.width, 1.0f - r.x);
    r.height = std::min(r.height, 1.0f - r.y);
    const uint32_t kind = mergedKinds_[i];
    if (kind == kVaries) {
      rects_.push_back(r);
      continue;
    }
    uint8_t rgb[4] = {};
    std::memcpy(rgb, &kind, 3);
    flat_.push_back({r, {rgb[0], rgb[1], rgb[2], 0}});
  }
}

}  // namespace platform
