/*
 * Serves glyphs by key from a map and, on a miss, renders them with SDL_ttf, crops them to their
 * ink and copies the alpha into a free spot of one texture. The map and the packing cursor
 * describe the same texture, so they are emptied together, and texture coordinates handed out
 * before a reset must not be used after it. init() has to come first: with a size of 0 no inked
 * glyph fits.
 */
#include "platform/gpu/GlyphAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace platform {

namespace {

// Empty texels right of and below each glyph, which keep filtering from blending in its neighbour.
constexpr int kPadding = 1;

struct InkBox {
  int x0, y0, x1, y1;  // inclusive; x1 < x0 when the glyph has no ink
};

// The box starts inverted, so a surface with no visible pixel comes back with x1 = -1, below x0.
InkBox findInk(const SDL_Surface* rgba) {
  InkBox box{rgba->w, rgba->h, -1, -1};
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 0) {
        box.x0 = std::min(box.x0, x);
        box.x1 = std::max(box.x1, x);
        box.y0 = std::min(box.y0, y);
        box.y1 = std::max(box.y1, y);
      }
  }
  return box;
}

}  // namespace

void GlyphAtlas::init(int size) {
  size_ = size;
  texture_.createEmpty(size, size, Texture::Format::R8);
  std::vector<uint8_t> zeros(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
  texture_.update(0, 0, size, size, zeros.data());
  reset();
}

void GlyphAtlas::reset() {
  glyphs_.clear();
  cursorX_ = cursorY_ = rowHeight_ = 0;
}

// Fills a row from left to right, then starts another below its tallest glyph. With size 1024 and
// the cursor at 1010, a glyph 20 wide needs 21 texels, ends at 1031 and so moves to column 0 of
// the next row.
bool GlyphAtlas::place(int width, int height, int& x, int& y) {
  // Tested before the cursor moves, so a glyph larger than the atlas does not end the current row.
  if (width + kPadding > size_ || height + kPadding > size_) return false;
  if (cursorX_ + width + kPadding > size_) {
    cursorX_ = 0;
    cursorY_ += rowHeight_;
    rowHeight_ = 0;
  }
  if (cursorY_ + height + kPadding > size_) return false;
  x = cursorX_;
  y = cursorY_;
  cursorX_ += width + kPadding;
  rowHeight_ = std::max(rowHeight_, height + kPadding);
  return true;
}

// Only a lack of room clears fits. A glyph that SDL_ttf cannot measure or render comes back blank
// with fits true, and glyph() then caches it like a space.
GlyphBitmap GlyphAtlas::rasterise(TTF_Font* face, uint32_t codepoint, bool& fits) {
  fits = true;
  GlyphBitmap g;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(face, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return g;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return g;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return g;
  const InkBox ink = findInk(rgba);
  if (ink.x1 >= ink.x0) {
    const int w = ink.x1 - ink.x0 + 1, h = ink.y1 - ink.y0 + 1;
    int ax = 0, ay = 0;
    if (!place(w, h, ax, ay)) {
      fits = false;
      SDL_FreeSurface(rgba);
      return g;
    }
    // The padding is uploaded too (as zeros) so that filtering never picks up a glyph that
    // occupied this spot before a reset.
    const int pw = w + kPadding, ph = h + kPadding;
    coverage_.assign(static_cast<size_t>(pw) * static_cast<size_t>(ph), 0);
    for (int y = 0; y < h; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(ink.y0 + y) * rgba->pitch;
      for (int x = 0; x < w; ++x) coverage_[static_cast<size_t>(y * pw + x)] = row[(ink.x0 + x) * 4 + 3];
    }
    texture_.update(ax, ay, pw, ph, coverage_.data());
    const float s = static_cast<float>(size_);
    // With minX = -2 and ink from column 0, left is -2; with an ascent of 20 and ink from row 5,
    // top is 15.
    g = {static_cast<float>(ax) / s, static_cast<float>(ay) / s, static_cast<float>(ax + w) / s,
         static_cast<float>(ay + h) / s, w, h,
         // A glyph reaching left of the pen is drawn with its ink at column 0 of the surface.
         ink.x0 - std::max(0, -minX), TTF_FontAscent(face) - ink.y0};
  }
  SDL_FreeSurface(rgba);
  return g;
}

// A hit ignores face and codepoint, so the key must tell apart font, size and character. The
// pointer survives later insertions, as map nodes do not move, but not reset().
const GlyphBitmap* GlyphAtlas::glyph(uint64_t key, TTF_Font* face, uint32_t codepoint) {
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  bool fits = true;
  GlyphBitmap g = rasterise(face, codepoint, fits);
  if (!fits) return nullptr;
  return &glyphs_.emplace(key, g).first->second;
}

}  // namespace platform
