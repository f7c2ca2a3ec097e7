#pragma once
// The root of a screen-space user interface. Its children are laid out in canvas units, which
// scale with the screen: at the reference resolution one unit is one pixel; on other screens the
// scale follows the width (match 0), the height (match 1) or a blend between them. Matching by
// aspect picks for each screen: the height, unless the screen is too narrow for `narrowestWidth`
// canvas units across (the reference width when 0), then the width. A layout whose anchors hold
// down to a narrower width than the reference keeps its buttons as large, for the screen's
// height, on a 4:3 tablet as on a 16:9 phone; on wider screens the spare room goes to the anchors.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace platform::ui {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  bool matchByAspect = false;  // when set, matchWidthOrHeight is not used
  float narrowestWidth = 0;    // with matchByAspect: the fewest canvas units across the layout holds
  int sortingOrder = 0;  // canvases draw in ascending order, over the scene

  static void describe(TypeBuilder<Canvas>& t);
  // Screen pixels per canvas unit on a screen of this size.
  float scaleFactorFor(Vec2 screen) const;
  float scaleFactor() const;
  // The canvas rect in canvas units: the screen, less the ad banner while one shows.
  Vec2 size() const;
  // The screen pixels the canvas covers.
  static Vec2 area();

  void onEnable() override;
  void onDisable() override;
};

}  // namespace platform::ui
