#pragma once
// Small static pictures packed into shared pages, so that sprites from different files drawn
// one after another still go to the GPU in one draw call (on a software rasteriser each texture
// switch costs about as much as drawing a sprite). Each picture keeps a gutter of its own edge
// pixels, so filtering and the first mip levels never reach a neighbour.
//
// The software GL zeroes a texture's whole storage when it makes it, so a page starts with only
// the rows its first pictures need (a power of two) and doubles, copied inside the GL, up to a
// square: a scene with a few small pictures does not hold a full page. A picture's texture
// coordinates scale by a power of two when its page grows, so it samples exactly the same texels.

#include <cstdint>
#include <vector>

#include "platform/gpu/Image.h"
#include "platform/gpu/RenderHandles.h"
#include "platform/gpu/Texture.h"

namespace platform {

class TextureAtlas {
 public:
  static constexpr int kPageSize = 1024;  // the width, and the rows a page grows to: 5.6 MB with its smaller copies
  static constexpr int kFirstRows = 128;
  static constexpr int kGutter = 8;
  static constexpr int kMaxSide = 512;
  static constexpr int kMipLevels = 3;  // what the gutter keeps clean: 8 px at level 0 is 1 px at level 3

  struct Placement {
    uint32_t page = 0;
    int x = 0, y = 0;  // the picture's top left pixel in its page
  };

  static bool accepts(const Image& image) {
    return !image.empty() && image.width() <= kMaxSide && image.height() <= kMaxSide;
  }
  // Packs the picture, with its smaller copies, into a page.
  Placement add(const Image& image);
  void clear();
  // Deletes the textures of pages that have grown since; call as a frame starts, so the frame
  // just drawn never loses one it may still read. Their memory goes back to the system then, and
  // again a few frames later for what the GL let go of only once those frames were done.
  void prepareForFrame();

  // A picture's place in its page's texture coordinates (top row at y), for the page as it is now.
  DrawRect region(uint32_t page, int x, int y, int width, int height) const;
  GLuint pageTexture(uint32_t page) const { return page < pages_.size() ? pages_[page].texture.id() : 0; }
  size_t pageCount() const { return pages_.size(); }
  int pageRows(uint32_t page) const { return page < pages_.size() ? pages_[page].rows : 0; }

 private:
  struct Page {
    Texture texture;
    int rows = 0;
    int cursorX = 0, cursorY = 0, rowHeight = 0;
  };

  bool place(Page& page, int width, int height, int& x, int& y);
  bool grow(Page& page, int rowsNeeded);
  Page& newPage(int rowsNeeded);
  void copyWithGutter(const Image& image);

  std::vector<Page> pages_;
  std::vector<Texture> outgrown_;
  Image padded_;
  int framesUntilTrim_ = 0;
  int growable_ = -1;  // whether the GL copies between textures; -1 until the first page asks
};

}  // namespace platform
