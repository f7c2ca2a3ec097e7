/*
 * Checks line breaking, alignment and UTF-8 decoding with plain numbers, without drawing anything.
 * FixedMetrics makes all glyphs the same width, so the expected positions can be worked out by
 * hand. layout() takes the text, rect and options with those metrics, and the tests then read back
 * its lines() and glyphs(). One TextLayout serves several calls, so results of an earlier call
 * must not leak into the next.
 */
#include <gtest/gtest.h>

#include "platform/gpu/TextLayout.h"
#include "platform/gpu/Utf8.h"

namespace platform {
namespace {

// Every glyph 10 wide, lines 20 high with the baseline 16 below the top.
class FixedMetrics : public GlyphMetricsSource {
 public:
  float advance(uint32_t) override { return 10; }
  float kerning(uint32_t, uint32_t) override { return 0; }
  float ascent() const override { return 16; }
  float lineHeight() const override { return 20; }
};

// Line ranges are indices into the decoded code points, with the end excluded, so the text is
// decoded again before slicing. The cast to char limits this helper to ASCII text.
std::vector<std::string> lineTexts(const TextLayout& layout, std::string_view text) {
  std::vector<uint32_t> cps;
  decodeUtf8(text, cps);
  std::vector<std::string> out;
  for (const auto& line : layout.lines()) {
    std::string s;
    for (uint32_t i = line.begin; i < line.end; ++i) s += static_cast<char>(cps[i]);
    out.push_back(s);
  }
  return out;
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndHonoursNewlines) {
  struct Case {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  };
  // At 10 a glyph, "make some" is 90 wide and fits in 100, but not in 60. "abcd" is exactly 40
  // wide and stays whole in 40. Spaces at a break or at the end belong to no line, and empty text
  // has no lines.
  const Case cases[] = {
      {"make some slime", 100, true, {"make some", "slime"}},
      {"make some slime", 60, true, {"make", "some", "slime"}},
      {"make some slime", 60, false, {"make some slime"}},
      {"abcdefghij", 40, true, {"abcd", "efgh", "ij"}},
      {"one\ntwo", 400, true, {"one", "two"}},
      {"trailing   ", 400, true, {"trailing"}},
      {"", 400, true, {}},
  };
  FixedMetrics metrics;
  TextLayout layout;
  for (const Case& c : cases) {
    layout.layout({c.text, {c.width, 100}, TextAlignH::Left, TextAlignV::Top, c.wrap, 1.0f}, metrics);
    EXPECT_EQ(lineTexts(layout, c.text), c.lines) << '"' << c.text << "\" in " << c.width;
  }
}

TEST(TextLayout, AlignsLinesWithinTheRect) {
  FixedMetrics metrics;
  TextLayout layout;
  struct Case {
    TextAlignH h;
    TextAlignV v;
    // Measured from the rect's bottom-left corner with y upwards. Centred, the pen starts at (100
    // - 20) / 2 = 40; in the middle, the line's top is at 50 + 10 = 60 and its baseline 16 lower,
    // at 44.
    float firstPen, firstBaseline;
  };
  // "ab" is 20 wide in a 100 x 100 rect; one line is 20 high.
  const Case cases[] = {
      {TextAlignH::Left, TextAlignV::Top, 0, 100 - 16},
      {TextAlignH::Center, TextAlignV::Middle, 40, 60 - 16},
      {TextAlignH::Right, TextAlignV::Bottom, 80, 20 - 16},
  };
  for (const Case& c : cases) {
    layout.layout({"ab", {100, 100}, c.h, c.v, true, 1.0f}, metrics);
    ASSERT_EQ(layout.glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(layout.glyphs()[0].penX, c.firstPen);
    EXPECT_FLOAT_EQ(layout.glyphs()[0].baselineY, c.firstBaseline);
    EXPECT_FLOAT_EQ(layout.glyphs()[1].penX, c.firstPen + 10);
  }
  // The newline yields no glyph, and a spacing of 1.5 puts the baselines 20 * 1.5 = 30 apart, the
  // second line lower.
  layout.layout({"a\nb", {100, 100}, TextAlignH::Left, TextAlignV::Top, true, 1.5f}, metrics);
  ASSERT_EQ(layout.glyphs().size(), 2u);
  EXPECT_FLOAT_EQ(layout.glyphs()[0].baselineY - layout.glyphs()[1].baselineY, 30);
}

TEST(Utf8, DecodesMultibyteAndReplacesBrokenBytes) {
  std::vector<uint32_t> cps;
  // Sequences of one, two, three and four bytes in turn.
  decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\xAD", cps);
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0x1F36D}));
  cps.clear();
  // A broken byte costs only itself: the "(" after the lone lead byte survives, and the cut-off
  // sequence at the end gives one replacement for each of its two bytes.
  decodeUtf8("x\xC3(\xFFy\xE2\x82", cps);
  EXPECT_EQ(cps, (std::vector<uint32_t>{'x', 0xFFFD, '(', 0xFFFD, 'y', 0xFFFD, 0xFFFD}));
}

}  // namespace
}  // namespace platform
