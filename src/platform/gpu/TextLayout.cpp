/*
 * Turns a text into positioned glyphs in two passes: breakLines() cuts the decoded code points
 * into ranges, then layout() walks them from the top line down, with y growing upwards. Both
 * passes add up the same advances and kerning, so the width used for alignment matches the pen's
 * travel. The results live in members that each layout() call refills.
 */
#include "platform/gpu/TextLayout.h"

#include "platform/gpu/Utf8.h"

namespace platform {

namespace {

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// A line wider than the rectangle makes free negative: at -20, Center starts at -10 and overhangs
// both sides equally, while Right overhangs only on the left.
float alignedStart(TextAlignH align, float free) {
  switch (align) {
    case TextAlignH::Left: return 0;
    case TextAlignH::Center: return free * 0.5f;
    case TextAlignH::Right: return free;
  }
  return 0;
}

// Gives the height of the block's top edge above the rectangle's bottom. With a rectangle of 100
// and a block of 40, that is 100, 70 or 40.
float alignedTop(TextAlignV align, float rectHeight, float blockHeight) {
  switch (align) {
    case TextAlignV::Top: return rectHeight;
    case TextAlignV::Middle: return (rectHeight + blockHeight) * 0.5f;
    case TextAlignV::Bottom: return blockHeight;
  }
  return rectHeight;
}

}  // namespace

float TextLayout::measure(uint32_t begin, uint32_t end, GlyphMetricsSource& metrics) const {
  float width = 0;
  for (uint32_t i = begin; i < end; ++i) {
    width += metrics.advance(codepoints_[i]);
    if (i + 1 < end) width += metrics.kerning(codepoints_[i], codepoints_[i + 1]);
  }
  return width;
}

void TextLayout::endLine(uint32_t begin, uint32_t end, GlyphMetricsSource& metrics) {
  while (end > begin && isSpace(codepoints_[end - 1])) --end;
  // A blank line is kept with zero width, so it still takes up its height.
  lines_.push_back({begin, end, measure(begin, end, metrics)});
}

void TextLayout::breakLines(const TextLayoutRequest& request, GlyphMetricsSource& metrics) {
  const bool wrapping = request.wrap && request.rectSize.x > 0;
  uint32_t lineBegin = 0;
  uint32_t lastSpace = UINT32_MAX;  // index of the last space on the current line
  float width = 0;
  const auto count = static_cast<uint32_t>(codepoints_.size());
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t cp = codepoints_[i];
    if (cp == '\n') {
      endLine(lineBegin, i, metrics);
      lineBegin = i + 1;
      lastSpace = UINT32_MAX;
      width = 0;
      continue;
    }
    float step = metrics.advance(cp) + (i > lineBegin ? metrics.kerning(codepoints_[i - 1], cp) : 0);
    // Spaces never start a new line, they hang past the edge. Requiring i > lineBegin leaves at
    // least one character on each wrapped line, however narrow the rectangle.
    if (wrapping && !isSpace(cp) && i > lineBegin && width + step > request.rectSize.x) {
      // Break at the last space if the line has one, else inside the over-long word.
      uint32_t breakAt = lastSpace != UINT32_MAX ? lastSpace : i;
      endLine(lineBegin, breakAt, metrics);
      lineBegin = lastSpace != UINT32_MAX ? lastSpace + 1 : i;
      lastSpace = UINT32_MAX;
      // The characters carried over are measured again, the current one included. With advances of
      // 10, no kerning and a limit of 45, "ab cd" breaks at d: the first line is "ab", and width
      // restarts at 20 for "cd".
      width = measure(lineBegin, i + 1, metrics);
      continue;
    }
    if (isSpace(cp)) lastSpace = i;
    width += step;
  }
  // Runs even after a final '\n', so lines_ is never empty when layout() subtracts one from its
  // size.
  endLine(lineBegin, count, metrics);
}

void TextLayout::layout(const TextLayoutRequest& request, GlyphMetricsSource& metrics) {
  codepoints_.clear();
  lines_.clear();
  glyphs_.clear();
  decodeUtf8(request.text, codepoints_);
  if (codepoints_.empty()) return;
  breakLines(request, metrics);

  const float lineStep = metrics.lineHeight() * request.lineSpacing;
  // Spacing applies between lines but not after the last: three lines of height 20 at spacing 1.5
  // make 30 * 2 + 20 = 80.
  const float blockHeight = lineStep * static_cast<float>(lines_.size() - 1) + metrics.lineHeight();
  float baseline = alignedTop(request.alignV, request.rectSize.y, blockHeight) - metrics.ascent();
  for (const Line& line : lines_) {
    float pen = alignedStart(request.alignH, request.rectSize.x - line.width);
    for (uint32_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen += metrics.kerning(codepoints_[i - 1], codepoints_[i]);
      glyphs_.push_back({codepoints_[i], pen, baseline});
      pen += metrics.advance(codepoints_[i]);
    }
    baseline -= lineStep;
  }
}

}  // namespace platform
