#pragma once
// Walks the user interface in drawing order: canvases by sorting order, then each canvas's
// active objects depth first, parents before children, siblings in order. Each element comes
// with its laid-out rect; objects without a RectTransform pass their parent's rect on. A canvas
// covers the part of the screen the ad banner leaves free, so nothing laid out in it sits under
// the banner, in any scene, whichever edge the banner takes.

#include <algorithm>
#include <vector>

#include "platform/ads/AdProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/LiveList.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

class UiTree {
 public:
  // fn(GameObject&, const LaidOutRect&) for every active object under a live canvas.
  template <class F>
  static void forEachElement(F&& fn) {
    const ScreenRect area = AdProvider::freeArea(Input::screenSize());
    for (const Canvas* canvas : canvasesInOrder()) visit(canvas->gameObject(), canvasRect(*canvas, area), fn);
  }

  // A canvas laid out over this part of the screen.
  static LaidOutRect canvasRect(const Canvas& canvas, const ScreenRect& area) {
    const float scale = canvas.scaleFactorFor(area.size());
    LaidOutRect root;
    root.toScreen = Mat4::translation({area.min.x, area.min.y, 0}) * Mat4::scaling({scale, scale, 1});
    root.size = area.size() / scale;
    root.pivot = {0, 0};
    return root;
  }

  // The laid-out rect of an element under this rect, active or not (for checks of layouts).
  template <class F>
  static void visitAll(GameObject& object, const LaidOutRect& rect, F& fn) {
    fn(object, rect);
    for (Transform* childTransform : object.transform().children()) {
      GameObject& child = childTransform->gameObject();
      if (child.getComponent<Canvas>()) continue;
      const auto* childRect = child.getComponent<RectTransform>();
      visitAll(child, childRect ? rect.child(*childRect, child.transform()) : rect, fn);
    }
  }

 private:
  static const std::vector<Canvas*>& canvasesInOrder() {
    static std::vector<Canvas*> ordered;
    ordered.assign(LiveList<Canvas>::all().begin(), LiveList<Canvas>::all().end());
    // Insertion sort: stable, and no scratch buffer (std::stable_sort allocates one every frame).
    for (size_t i = 1; i < ordered.size(); ++i)
      for (size_t j = i; j > 0 && ordered[j - 1]->sortingOrder > ordered[j]->sortingOrder; --j)
        std::swap(ordered[j - 1], ordered[j]);
    return ordered;
  }

  template <class F>
  static void visit(GameObject& object, const LaidOutRect& rect, F& fn) {
    fn(object, rect);
    const auto& children = object.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
      GameObject& child = children[i]->gameObject();
      if (!child.activeInHierarchy() || child.getComponent<Canvas>()) continue;
      const auto* childRect = child.getComponent<RectTransform>();
      visit(child, childRect ? rect.child(*childRect, child.transform()) : rect, fn);
    }
  }
};

}  // namespace platform::ui
