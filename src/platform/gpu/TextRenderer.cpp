/*
 * Draws a UI text by laying it out in its own rectangle, fetching each glyph from the atlas and
 * passing a transformed quad to the sprite batch. Cached advances and atlas glyphs share one
 * packed key of font, pixel size and code point. The atlas can fill up in the middle of a text, so
 * flushing the batch and resetting the atlas are part of the glyph loop.
 */
#include "platform/gpu/TextRenderer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

uint64_t glyphKey(FontId font, int pixelSize, uint32_t codepoint) {
  // The code point has the low 24 bits, the size the next 20, the font the rest. Font 2, size 32
  // and 'A' (0x41) give 0x200020000041.
  return (static_cast<uint64_t>(font.value) << 44) | (static_cast<uint64_t>(pixelSize) << 24) | codepoint;
}

}  // namespace

// SDL_ttf's metrics for one face and size, advances cached so layout repeats cheaply.
class TextRenderer::FaceMetrics : public GlyphMetricsSource {
 public:
  // The key base has zero code point bits, so advance() can OR the character in. The cache is
  // borrowed from the renderer and outlasts this object, which lives for one draw.
  FaceMetrics(TTF_Font* face, uint64_t keyBase, std::unordered_map<uint64_t, float>& cache)
      : face_(face), keyBase_(keyBase), cache_(cache) {}

  float advance(uint32_t codepoint) override {
    const uint64_t key = keyBase_ | codepoint;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    int minX, maxX, minY, maxY, advance = 0;
    // A failed lookup is cached as 0 too, so such a character takes no width and is not asked for
    // again.
    if (TTF_GlyphMetrics32(face_, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) advance = 0;
    return cache_.emplace(key, static_cast<float>(advance)).first->second;
  }
  float kerning(uint32_t left, uint32_t right) override {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face_, left, right));
  }
  float ascent() const override { return static_cast<float>(TTF_FontAscent(face_)); }
  float lineHeight() const override { return static_cast<float>(TTF_FontLineSkip(face_)); }

 private:
  TTF_Font* face_;
  uint64_t keyBase_;
  std::unordered_map<uint64_t, float>& cache_;
};

void TextRenderer::init() { atlas_.init(1024); }

void TextRenderer::draw(const UiText& text, SpriteBatch& batch) {
  // A text skipped here or for want of a face leaves lastLayout() as it was.
  if (text.text.empty() || text.color.a <= 0) return;
  // The clamp also keeps the size within its bits of the key; 0.3 rounds to 0 and becomes 1.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(text.pixelSize)), 1, 512);
  TTF_Font* face = fonts_.face(text.font, pixelSize);
  if (!face) return;
  FaceMetrics metrics(face, glyphKey(text.font, pixelSize, 0), advances_);
  layout_.layout({text.text, text.size, text.alignH, text.alignV, text.wrap, text.lineSpacing}, metrics);

  batch.setState({atlas_.texture(), true, false, StencilUse::None, 0});
  const Rgba8 color = toRgba8(text.color);
  for (const PlacedGlyph& placed : layout_.glyphs()) {
    const uint64_t key = glyphKey(text.font, pixelSize, placed.codepoint);
    const GlyphBitmap* bitmap = atlas_.glyph(key, face, placed.codepoint);
    if (!bitmap) {
      // Full: draw what is batched with the old contents, start over, rasterise again.
      batch.flush();
      // Must follow the flush, because queued quads still point at the old contents. Advances do
      // not depend on the atlas and stay cached.
      atlas_.reset();
      bitmap = atlas_.glyph(key, face, placed.codepoint);
    }
    // A glyph that fails even in the emptied atlas is left out; the others keep their places,
    // since layout is already done.
    if (bitmap && bitmap->width > 0) emitGlyph(text, placed, *bitmap, color, batch);
  }
}

void TextRenderer::emitGlyph(const UiText& text, const PlacedGlyph& placed, const GlyphBitmap& g, Rgba8 color,
                             SpriteBatch& batch) const {
  const float x0 = placed.penX + static_cast<float>(g.left), x1 = x0 + static_cast<float>(g.width);
  const float y1 = placed.baselineY + static_cast<float>(g.top), y0 = y1 - static_cast<float>(g.height);
  // Moves the origin from the lower-left corner to the pivot: a pivot of 0.5, 0.5 in a 400 x 100
  // rectangle gives 200, 50.
  const Vec2 origin{text.pivot.x * text.size.x, text.pivot.y * text.size.y};
  auto corner = [&](float x, float y, float u, float v) {
    Vec3 p = text.transform.multiplyPoint3x4({x - origin.x, y - origin.y, 0});
    return SpriteVertex{p.x, p.y, p.z, u, v, color};
  };
  // Bottom corners take v1 and top corners v0, because y grows upwards here while v grows down the
  // bitmap.
  const std::array<SpriteVertex, 4> quad{corner(x0, y0, g.u0, g.v1), corner(x1, y0, g.u1, g.v1),
                                         corner(x1, y1, g.u1, g.v0), corner(x0, y1, g.u0, g.v0)};
  batch.addFan(quad);
}

}  // namespace platform
