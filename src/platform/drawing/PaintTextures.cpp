#include "platform/drawing/PaintTextures.h"

#include <algorithm>

#include "platform/gpu/TextureLibrary.h"
#include "platform/paint/PaintableSurface.h"

namespace platform {

void PaintTextures::Rect::add(const Rect& r) {
  if (r.empty()) return;
  if (empty()) {
    *this = r;
    return;
  }
  x0 = std::min(x0, r.x0);
  y0 = std::min(y0, r.y0);
  x1 = std::max(x1, r.x1);
  y1 = std::max(y1, r.y1);
}

TextureId PaintTextures::of(const PaintableSurface& surface) {
  for (Entry& e : entries_) {
    if (e.key != &surface || e.surface.get() != &surface) continue;
    if (e.version != surface.version()) bringUpToDate(e);
    return e.textures[e.shown];
  }
  Entry e;
  e.key = &surface;
  e.surface = Ref<PaintableSurface>(const_cast<PaintableSurface*>(&surface));
  // No smaller copies: they would have to be made again after every dab.
  for (TextureId& texture : e.textures) texture = library_.create(surface.image(), false);
  e.version = surface.version();
  e.surface->takeChangedRegion();
  entries_.push_back(e);
  return e.textures[e.shown];
}

// Only what the brush touched goes to the device again: into the other texture, with what it
// missed while this one was drawn.
void PaintTextures::bringUpToDate(Entry& e) {
  const PaintableSurface::Region r = e.surface->takeChangedRegion();
  const Rect changed{r.x, r.y, r.x + r.width, r.y + r.height};
  for (Rect& lacking : e.behind) lacking.add(changed);
  const int next = 1 - e.shown;
  const Rect& lacking = e.behind[next];
  if (!lacking.empty())
    library_.updateRegion(e.textures[next], e.surface->image(), lacking.x0, lacking.y0, lacking.x1 - lacking.x0,
                          lacking.y1 - lacking.y0);
  e.behind[next] = {};
  e.shown = next;
  e.version = e.surface->version();
}

void PaintTextures::releaseGone() {
  auto gone = [this](const Entry& e) {
    if (e.surface.get() == e.key) return false;
    for (TextureId texture : e.textures) library_.release(texture);
    return true;
  };
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), gone), entries_.end());
}

}  // namespace platform
