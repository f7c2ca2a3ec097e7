#pragma once
// Walks the user interface in drawing order: canvases by sorting order, then each canvas's
// active objects depth first, parents before children, siblings in order. Each element comes
// with its laid-out rect; objects without a RectTransform pass their parent's rect on.

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/rendering/LiveList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

class UiTree {
 public:
  // fn(GameObject&, const LaidOutRect&) for every active object under a live canvas.
  template <class F>
  static void forEachElement(F&& fn) {
    const Vec2 screen = Input::screenSize();
    for (const Canvas* canvas : canvasesInOrder()) {
      const float scale = canvas->scaleFactorFor(screen);
      LaidOutRect root;
      root.toScreen = Mat4::scaling({scale, scale, 1});
      root.size = screen / scale;
      root.pivot = {0, 0};
      visit(canvas->gameObject(), root, fn);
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
