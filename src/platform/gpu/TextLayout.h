#pragma once
// Lines and glyph positions of a text inside a rectangle: wrapping at spaces, '\n' breaks,
// horizontal and vertical alignment. Knows nothing of fonts beyond their metrics, so it can be
// tested with made-up ones.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gpu/DrawList.h"

namespace platform {

class GlyphMetricsSource {
 public:
  virtual ~GlyphMetricsSource() = default;
  virtual float advance(uint32_t codepoint) = 0;
  virtual float kerning(uint32_t left, uint32_t right) = 0;
  virtual float ascent() const = 0;
  virtual float lineHeight() const = 0;
};

struct PlacedGlyph {
  uint32_t codepoint = 0;
  float penX = 0;      // rect space, origin at the rect's lower-left corner
  float baselineY = 0;
};

struct TextLayoutRequest {
  std::string_view text;
  Vec2 rectSize{400, 100};
  TextAlignH alignH = TextAlignH::Center;
  TextAlignV alignV = TextAlignV::Middle;
  bool wrap = true;
  float lineSpacing = 1.0f;
};

class TextLayout {
 public:
  struct Line {
    uint32_t begin = 0, end = 0;  // code point range, trailing spaces excluded
    float width = 0;
  };

  void layout(const TextLayoutRequest& request, GlyphMetricsSource& metrics);

  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  const std::vector<Line>& lines() const { return lines_; }

 private:
  void breakLines(const TextLayoutRequest& request, GlyphMetricsSource& metrics);
  float measure(uint32_t begin, uint32_t end, GlyphMetricsSource& metrics) const;
  void endLine(uint32_t begin, uint32_t end, GlyphMetricsSource& metrics);

  std::vector<uint32_t> codepoints_;
  std::vector<Line> lines_;
  std::vector<PlacedGlyph> glyphs_;
};

}  // namespace platform
