#pragma once
// The product's main loop: an SDL window with its GL ES 3 device, real input, sound, URLs and
// haptics, one world frame per displayed frame at the real frame time (clamped, so a stall or a
// debugger pause does not fling everything forward). Registered with the launcher at start-up.

namespace platform {

class World;

class WindowedGame {
 public:
  static constexpr double kMaxFrameSeconds = 0.1;
  // Returns the process exit status: 0, or 1 when no window can be opened.
  static int run(World& world);
};

}  // namespace platform
