#pragma once
// The user interface as the device's UI items, in drawing order, over every camera.

#include <vector>

#include "platform/gpu/DrawList.h"

namespace platform {
class SpriteTextures;
}

namespace platform::ui {

class UiFrameBuilder {
 public:
  static void build(std::vector<UiItem>& out, SpriteTextures& sprites);
};

}  // namespace platform::ui
