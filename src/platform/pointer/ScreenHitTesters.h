#pragma once
// Things drawn in screen space (the user interface) that may take a press before the colliders
// of the scene behind them. The UI service registers one tester; it says whether a press at a
// screen point is its own.

#include <functional>

#include "platform/core/Math.h"

namespace platform {

class ScreenHitTesters {
 public:
  using Tester = std::function<bool(Vec2 screenPoint)>;
  // Returns an id for remove.
  static int add(Tester tester);
  static void remove(int id);
  // True when a tester takes a press at this point (testers are asked in registration order).
  static bool takes(Vec2 screenPoint);
};

}  // namespace platform
