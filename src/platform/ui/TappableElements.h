#pragma once
// Everything on screen a finger can tap, with where it lies in screen pixels: user-interface
// buttons (their laid-out rect) and sprite buttons (their collider seen through the main camera).
// Layout checks and the runner's `tappables` command read it.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class World;
}

namespace platform::ui {

struct ScreenBox {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  bool overlaps(const ScreenBox& other, float tolerance) const;
  bool inside(Vec2 screen, float tolerance) const;
};

struct TappableElement {
  std::string path;  // names from the root, "Canvas/Home"
  ScreenBox box;
  bool onCanvas = false;  // a user-interface button rather than a sprite button
};

class TappableElements {
 public:
  static std::vector<TappableElement> onScreen(const World& world);
};

}  // namespace platform::ui
