#include "platform/gpu/TextureAtlas.h"

#include <algorithm>

#include "platform/gpu/GlCheck.h"

namespace platform {

bool TextureAtlas::place(Page& page, int width, int height, int& x, int& y) const {
  if (page.cursorX + width > kPageSize) {
    page.cursorX = 0;
    page.cursorY += page.rowHeight;
    page.rowHeight = 0;
  }
  if (page.cursorY + height > kPageSize) return false;
  x = page.cursorX;
  y = page.cursorY;
  page.cursorX += width;
  page.rowHeight = std::max(page.rowHeight, height);
  return true;
}

TextureAtlas::Page& TextureAtlas::newPage() {
  Page& page = pages_.emplace_back();
  page.texture.createEmpty(kPageSize, kPageSize, Texture::Format::Rgba8, kMipLevels);
  // Clear to transparent once, so unused space never shows up in the smaller mip levels.
  const Image blank(kPageSize, kPageSize);
  page.texture.update(0, 0, kPageSize, kPageSize, blank.bytes());
  return page;
}

void TextureAtlas::copyWithGutter(const Image& image) {
  const int w = image.width(), h = image.height();
  padded_.resize(w + 2 * kGutter, h + 2 * kGutter);
  for (int y = 0; y < padded_.height(); ++y)
    for (int x = 0; x < padded_.width(); ++x)
      padded_.setPixel(x, y, image.pixel(std::clamp(x - kGutter, 0, w - 1), std::clamp(y - kGutter, 0, h - 1)));
}

TextureAtlas::Placement TextureAtlas::add(const Image& image) {
  const int w = image.width() + 2 * kGutter, h = image.height() + 2 * kGutter;
  int x = 0, y = 0;
  uint32_t pageIndex = 0;
  while (pageIndex < pages_.size() && !place(pages_[pageIndex], w, h, x, y)) ++pageIndex;
  if (pageIndex == pages_.size()) place(newPage(), w, h, x, y);
  Page& page = pages_[pageIndex];
  copyWithGutter(image);
  page.texture.update(x, y, w, h, padded_.bytes());
  page.dirty = true;
  const float s = static_cast<float>(kPageSize);
  return {pageIndex, {static_cast<float>(x + kGutter) / s, static_cast<float>(y + kGutter) / s,
                      static_cast<float>(image.width()) / s, static_cast<float>(image.height()) / s}};
}

void TextureAtlas::finishUpdates() {
  for (Page& page : pages_) {
    if (!page.dirty) continue;
    SLIME_GL(glBindTexture(GL_TEXTURE_2D, page.texture.id()));
    SLIME_GL(glGenerateMipmap(GL_TEXTURE_2D));
    page.dirty = false;
  }
}

}  // namespace platform
