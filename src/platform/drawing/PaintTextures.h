#pragma once
// The pictures of painted surfaces as the device's textures: made on first draw, uploaded again
// when the surface's picture changed, released when the surface is gone.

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
  struct Entry {
    const PaintableSurface* key = nullptr;
    Ref<PaintableSurface> surface;
    TextureId texture;
    uint64_t version = 0;
  };
  TextureLibrary& library_;
  std::vector<Entry> entries_;
};

}  // namespace platform
