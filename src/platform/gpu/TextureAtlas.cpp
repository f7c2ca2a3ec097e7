#include "platform/gpu/TextureAtlas.h"

#include <algorithm>

#include "platform/core/SystemMemory.h"
#include "platform/gpu/GlCheck.h"

namespace platform {

namespace {
int rowsFor(int needed) {
  int rows = TextureAtlas::kFirstRows;
  while (rows < needed) rows *= 2;
  return rows;
}
}  // namespace

// The outgrown pages are large blocks freed among smaller live ones, which the C library would
// keep for later allocations that may never come: the space goes back to the system as they are
// deleted, and again once the frames that could still hold them in the GL (two in flight, and
// the one deleting them) are done.
constexpr int kFramesUntilOutgrownFreed = 3;

void TextureAtlas::prepareForFrame() {
  if (!outgrown_.empty()) {
    outgrown_.clear();
    returnFreedMemoryToSystem();
    framesUntilTrim_ = kFramesUntilOutgrownFreed;
  } else if (framesUntilTrim_ > 0 && --framesUntilTrim_ == 0) {
    returnFreedMemoryToSystem();
  }
}

void TextureAtlas::clear() {
  pages_.clear();
  outgrown_.clear();
}

bool TextureAtlas::place(Page& page, int width, int height, int& x, int& y) {
  if (page.cursorX + width > kPageSize) {
    page.cursorX = 0;
    page.cursorY += page.rowHeight;
    page.rowHeight = 0;
  }
  if (page.cursorY + height > kPageSize) return false;
  if (page.cursorY + height > page.rows && !grow(page, page.cursorY + height)) return false;
  x = page.cursorX;
  y = page.cursorY;
  page.cursorX += width;
  page.rowHeight = std::max(page.rowHeight, height);
  return true;
}

// Not cleared here: a sprite samples only inside its own picture's block (its gutter covers the
// filter's reach at every level kept), so space no picture has taken is never read. The
// software GL zeroes a texture's whole storage when it makes it, though, so a page holds only the
// rows asked of it so far; on a GL that cannot copy between textures it is a full square at once.
TextureAtlas::Page& TextureAtlas::newPage(int rowsNeeded) {
  if (growable_ < 0) growable_ = Texture::canCopyBetween() ? 1 : 0;
  Page& page = pages_.emplace_back();
  page.rows = growable_ ? std::min(kPageSize, rowsFor(rowsNeeded)) : kPageSize;
  page.texture.createEmpty(kPageSize, page.rows, Texture::Format::Rgba8, kMipLevels);
  return page;
}

bool TextureAtlas::grow(Page& page, int rowsNeeded) {
  if (!growable_) return false;
  Texture larger;
  const int rows = std::min(kPageSize, rowsFor(rowsNeeded));
  larger.createEmpty(kPageSize, rows, Texture::Format::Rgba8, kMipLevels);
  for (int level = 0; level <= kMipLevels; ++level) larger.copyFrom(page.texture, level, kPageSize >> level, page.rows >> level);
  outgrown_.push_back(std::exchange(page.texture, std::move(larger)));
  page.rows = rows;
  return true;
}

// Room for the gutter, rounded up to whole blocks of a level-kMipLevels texel, so every picture
// starts on a block and its smaller copies are made from its own pixels alone.
void TextureAtlas::copyWithGutter(const Image& image) {
  constexpr int kBlock = 1 << kMipLevels;
  auto blocks = [](int side) { return (side + 2 * kGutter + kBlock - 1) / kBlock * kBlock; };
  const int w = image.width(), h = image.height();
  padded_.resize(blocks(w), blocks(h));
  for (int y = 0; y < padded_.height(); ++y)
    for (int x = 0; x < padded_.width(); ++x)
      padded_.setPixel(x, y, image.pixel(std::clamp(x - kGutter, 0, w - 1), std::clamp(y - kGutter, 0, h - 1)));
}

TextureAtlas::Placement TextureAtlas::add(const Image& image) {
  copyWithGutter(image);
  const int w = padded_.width(), h = padded_.height();
  int x = 0, y = 0;
  uint32_t pageIndex = 0;
  while (pageIndex < pages_.size() && !place(pages_[pageIndex], w, h, x, y)) ++pageIndex;
  if (pageIndex == pages_.size()) place(newPage(h), w, h, x, y);
  Texture& texture = pages_[pageIndex].texture;
  texture.update(x, y, w, h, padded_.bytes());
  // The smaller copies of this picture's block, made here: on a software GL, having the GL
  // make them compiles a shader program in every run.
  Image level;
  const Image* previous = &padded_;
  for (int index = 1; index <= kMipLevels; ++index, previous = &level) {
    level = previous->halved();
    texture.update(x >> index, y >> index, level.width(), level.height(), level.bytes(), index);
  }
  return {pageIndex, x + kGutter, y + kGutter};
}

DrawRect TextureAtlas::region(uint32_t page, int x, int y, int width, int height) const {
  const float across = static_cast<float>(kPageSize), down = static_cast<float>(pageRows(page) > 0 ? pageRows(page) : kPageSize);
  return {static_cast<float>(x) / across, static_cast<float>(y) / down, static_cast<float>(width) / across,
          static_cast<float>(height) / down};
}

}  // namespace platform
