#pragma once
// The root of a screen-space user interface. Its children are laid out in canvas units, which
// scale with the screen: at the reference resolution one unit is one pixel; on other screens the
// scale follows the width (match 0), the height (match 1) or a blend between them. Matching by
// aspect picks for each screen: the width on screens narrower than the reference, the height on
// wider ones, so the whole reference layout always fits and the spare room goes to the anchors.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace platform::ui {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  bool matchByAspect = false;  // when set, matchWidthOrHeight is not used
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
