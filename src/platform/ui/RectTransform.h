#pragma once
// Where a user-interface element sits within its parent's rect: its anchors (a point or a box,
// as fractions of the parent rect), its size (added to the anchor box), its pivot (0..1 within
// itself) and its position (of the pivot from the anchors, in canvas units). The object's
// transform adds on top: local x, y move it, local scale and z rotation turn and size it about
// its pivot, children included, so tweens of the transform work on UI too.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace platform::ui {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};

  static void describe(TypeBuilder<RectTransform>& t);
  void dump(nlohmann::json& out) const override;
};

// An element's rect as laid out: `toScreen` maps its own space (pivot at the origin, canvas
// units) to screen pixels; the rect spans -size * pivot to size * (1 - pivot).
struct LaidOutRect {
  Mat4 toScreen;
  Vec2 size{0, 0};
  Vec2 pivot{0.5f, 0.5f};

  // Where a rect-space point lands on the screen.
  Vec2 screenPoint(Vec2 local) const;
  Vec2 screenCentre() const;
  bool containsScreenPoint(Vec2 screen) const;
  // The child's rect within this one.
  LaidOutRect child(const RectTransform& rect, const Transform& transform) const;
};

}  // namespace platform::ui
