#pragma once
// Rendered glyphs packed into one single-channel texture, row by row. Text that changes every
// frame (a counter, a timer) reuses glyphs already there and allocates nothing.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gpu/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

struct GlyphBitmap {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the glyph's top row
  int width = 0, height = 0;              // 0 for blanks such as spaces
  int left = 0;                           // from the pen position to the first column
  int top = 0;                            // from the baseline up to the first row
};

class GlyphAtlas {
 public:
  void init(int size = 1024);
  // The glyph, rasterised on first use; null when the atlas is full (reset() and retry).
  const GlyphBitmap* glyph(uint64_t key, TTF_Font* face, uint32_t codepoint);
  void reset();
  GLuint texture() const { return texture_.id(); }

 private:
  bool place(int width, int height, int& x, int& y);
  GlyphBitmap rasterise(TTF_Font* face, uint32_t codepoint, bool& fits);

  Texture texture_;
  int size_ = 0;
  int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
  std::unordered_map<uint64_t, GlyphBitmap> glyphs_;
  std::vector<uint8_t> coverage_;
};

}  // namespace platform
