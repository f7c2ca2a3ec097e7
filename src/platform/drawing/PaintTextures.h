#pragma once
// The pictures of painted surfaces as the device's textures: made on first draw, uploaded again
// when the surface's picture changed, released when the surface is gone. Each surface has two
// textures, changed in turn: a frame that paints writes the one the frame before it did not draw
// with, so a software GL need not wait for that frame to be finished before taking the upload.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/gpu/RenderHandles.h"

namespace platform {

class PaintableSurface;
class TextureLibrary;

class PaintTextures {
 public:
  explicit PaintTextures(TextureLibrary& library) : library_(library) {}
  TextureId of(const PaintableSurface& surface);
  // Releases the textures of surfaces that no longer exist (once a frame).
  void releaseGone();

 private:
  struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the end; empty when x1 <= x0
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void add(const Rect& r);
  };
  struct Entry {
    const PaintableSurface* key = nullptr;
    Ref<PaintableSurface> surface;
    TextureId textures[2];
    int shown = 0;      // the texture drawn with
    Rect behind[2];     // what each texture lacks of the picture
    uint64_t version = 0;
  };
  void bringUpToDate(Entry& e);
  TextureLibrary& library_;
  std::vector<Entry> entries_;
};

}  // namespace platform
