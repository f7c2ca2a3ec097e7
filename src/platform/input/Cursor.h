#pragma once
// The system cursor: a tool held under the mouse hides it while it is dragged. Headless there is
// no cursor; the flag is still kept so the game and its tests can ask.

#include <functional>

namespace platform {

class Cursor {
 public:
  static void setVisible(bool visible);
  static bool visible();
  // The window installs what really shows and hides it.
  static void setDriver(std::function<void(bool)> driver);
};

}  // namespace platform
