#pragma once
// UI text: layout through TextLayout with SDL_ttf metrics, glyphs from the atlas, quads into the
// 2D batch with the text program.

#include <unordered_map>

#include "platform/gpu/DrawList.h"
#include "platform/gpu/FontLibrary.h"
#include "platform/gpu/GlyphAtlas.h"
#include "platform/gpu/SpriteBatch.h"
#include "platform/gpu/TextLayout.h"

namespace platform {

class TextRenderer {
 public:
  explicit TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}
  void init();
  void draw(const UiText& text, SpriteBatch& batch);
  // The lines of the most recent draw (for measuring in tests and tools).
  const TextLayout& lastLayout() const { return layout_; }

 private:
  class FaceMetrics;
  void emitGlyph(const UiText& text, const PlacedGlyph& placed, const GlyphBitmap& bitmap, Rgba8 color,
                 SpriteBatch& batch) const;

  FontLibrary& fonts_;
  GlyphAtlas atlas_;
  TextLayout layout_;
  std::unordered_map<uint64_t, float> advances_;
};

}  // namespace platform
