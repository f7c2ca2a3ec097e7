/*
 * Works out how many screen pixels one canvas unit covers, and from that the canvas size in units.
 * The scale and the size both start from the area left free by ads, so a banner changes the layout
 * too. Enabled canvases keep themselves in a live list.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdProvider.h"
#include "platform/graphics/LiveList.h"
#include "platform/input/Input.h"

namespace platform::ui {

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("matchByAspect", &Canvas::matchByAspect)
      .field("narrowestWidth", &Canvas::narrowestWidth,
             [](float v) { return std::isfinite(v) && v >= 0 ? "" : "must be 0 or a width in canvas units"; })
      .field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactorFor(Vec2 screen) const {
  // A scale of 1 keeps zero or negative sizes out of the divisions and logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  if (matchByAspect) {
    const float across = narrowestWidth > 0 ? narrowestWidth : referenceResolution.x;
    // The smaller ratio wins, so both extents fit. With a 1280x720 reference, a 1024x768 screen
    // gives min(0.8, 1.067) = 0.8, but with narrowestWidth 960 both ratios are 1.067.
    return std::min(screen.x / across, screen.y / referenceResolution.y);
  }
  // Blended in log space, so a screen twice as wide and half as high keeps scale 1 at match 0.5.
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float byWidth = std::log2(screen.x / referenceResolution.x);
  const float byHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vec2 Canvas::area() { return AdProvider::freeArea(Input::screenSize()).size(); }

float Canvas::scaleFactor() const { return scaleFactorFor(area()); }

Vec2 Canvas::size() const { return area() / scaleFactor(); }

void Canvas::onEnable() { LiveList<Canvas>::add(this); }
void Canvas::onDisable() { LiveList<Canvas>::remove(this); }

REGISTER_TYPE(Canvas);

}  // namespace platform::ui
