/*
 * Lays out a child rect within its parent's and maps between rect space and the screen. Each
 * LaidOutRect carries the full matrix to the screen, so calling child() from the root downwards
 * accumulates every ancestor's movement, rotation and scale.
 */
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "platform/core/Transform.h"

namespace platform::ui {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
  t.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("anchoredPosition", &RectTransform::anchoredPosition);
}

void RectTransform::dump(nlohmann::json& out) const {
  out["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
  out["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
}

Vec2 LaidOutRect::screenPoint(Vec2 local) const { return toScreen.multiplyPoint({local.x, local.y, 0}).xy(); }

Vec2 LaidOutRect::screenCentre() const {
  return screenPoint({size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y)});
}

bool LaidOutRect::containsScreenPoint(Vec2 screen) const {
  // The point is taken back into rect space, where the rect is axis-aligned, so the test holds for
  // turned and scaled elements too. Edges count as inside.
  const Vec3 local = toScreen.inverse().multiplyPoint({screen.x, screen.y, 0});
  const float left = -size.x * pivot.x, bottom = -size.y * pivot.y;
  return local.x >= left && local.x <= left + size.x && local.y >= bottom && local.y <= bottom + size.y;
}

LaidOutRect LaidOutRect::child(const RectTransform& rect, const Transform& transform) const {
  const Vec2 lowerLeft{-size.x * pivot.x, -size.y * pivot.y};
  const Vec2 boxMin{lowerLeft.x + rect.anchorMin.x * size.x, lowerLeft.y + rect.anchorMin.y * size.y};
  const Vec2 boxMax{lowerLeft.x + rect.anchorMax.x * size.x, lowerLeft.y + rect.anchorMax.y * size.y};
  const Vec2 box = boxMax - boxMin;
  const Vec3 local = transform.localPosition();
  // The pivot sits at its own fraction of the anchor box, then moves by both offsets. In a parent
  // 200 wide with pivot 0.5, anchors 0 to 1 give a box from -100 to 100, and pivot 0.5 lands at 0.
  const Vec2 pivotAt{boxMin.x + box.x * rect.pivot.x + rect.anchoredPosition.x + local.x,
                     boxMin.y + box.y * rect.pivot.y + rect.anchoredPosition.y + local.y};
  LaidOutRect out;
  // With point anchors the box is zero and sizeDelta is the whole size; with a box 200 wide, a
  // sizeDelta of -20 leaves 180.
  out.size = box + rect.sizeDelta;
  out.pivot = rect.pivot;
  out.toScreen = toScreen * Mat4::trs({pivotAt.x, pivotAt.y, 0}, transform.localRotation(), transform.localScale());
  return out;
}

REGISTER_TYPE(RectTransform);

}  // namespace platform::ui
