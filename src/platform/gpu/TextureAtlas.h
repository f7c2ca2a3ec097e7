#pragma once
// Small static pictures packed into shared pages, so that sprites from different files drawn
// one after another still go to the GPU in one draw call (on a software rasteriser each texture
// switch costs about as much as drawing a sprite). Each picture keeps a gutter of its own edge
// pixels, so filtering and the first mip levels never reach a neighbour.

#include <cstdint>
#include <vector>

#include "platform/gpu/Image.h"
#include "platform/gpu/RenderHandles.h"
#include "platform/gpu/Texture.h"

namespace platform {

class TextureAtlas {
 public:
  static constexpr int kPageSize = 1024;  // 5.6 MB with its smaller copies, committed at once
  static constexpr int kGutter = 8;
  static constexpr int kMaxSide = 512;
  static constexpr int kMipLevels = 3;  // what the gutter keeps clean: 8 px at level 0 is 1 px at level 3

  struct Placement {
    uint32_t page = 0;
    DrawRect region;  // in the page's texture coordinates, top row at y
  };

  static bool accepts(const Image& image) {
    return !image.empty() && image.width() <= kMaxSide && image.height() <= kMaxSide;
  }
  // Packs the picture, with its smaller copies, into a page.
  Placement add(const Image& image);
  void clear() { pages_.clear(); }

  GLuint pageTexture(uint32_t page) const { return page < pages_.size() ? pages_[page].texture.id() : 0; }
  size_t pageCount() const { return pages_.size(); }

 private:
  struct Page {
    Texture texture;
    int cursorX = 0, cursorY = 0, rowHeight = 0;
  };

  bool place(Page& page, int width, int height, int& x, int& y) const;
  Page& newPage();
  void copyWithGutter(const Image& image);

  std::vector<Page> pages_;
  Image padded_;
};

}  // namespace platform
