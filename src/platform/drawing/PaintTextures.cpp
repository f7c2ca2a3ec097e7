#include "platform/drawing/PaintTextures.h"

#include <algorithm>

#include "platform/gpu/TextureLibrary.h"
#include "platform/paint/PaintableSurface.h"

namespace platform {

TextureId PaintTextures::of(const PaintableSurface& surface) {
  for (Entry& e : entries_) {
    if (e.key != &surface || e.surface.get() != &surface) continue;
    if (e.version != surface.version()) {
      // Only what the brush touched goes to the device again.
      const PaintableSurface::Region r = e.surface->takeChangedRegion();
      library_.updateRegion(e.texture, surface.image(), r.x, r.y, r.width, r.height);
      e.version = surface.version();
    }
    return e.texture;
  }
  Entry e;
  e.key = &surface;
  e.surface = Ref<PaintableSurface>(const_cast<PaintableSurface*>(&surface));
  // No smaller copies: they would have to be made again after every dab.
  e.texture = library_.create(surface.image(), false);
  e.version = surface.version();
  e.surface->takeChangedRegion();
  entries_.push_back(e);
  return e.texture;
}

void PaintTextures::releaseGone() {
  auto gone = [this](const Entry& e) {
    if (e.surface.get() == e.key) return false;
    library_.release(e.texture);
    return true;
  };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), gone), entries_.end());
}

}  // namespace platform
