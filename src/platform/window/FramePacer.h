#pragma once
// Holds the window loop to the display's refresh rate when the swap does not: it sleeps until the
// next frame is due instead of drawing frames nobody sees. Frames are due on a fixed grid of one
// refresh period; a frame that ran late restarts the grid from now rather than rushing to catch up.

#include <functional>

namespace platform {

class FramePacer {
 public:
  struct Clock {
    std::function<double()> now;                   // seconds, monotonic
    std::function<void(double seconds)> sleepFor;  // may wake early or late
  };
  static Clock systemClock();

  static constexpr double kFallbackRefreshHz = 60.0;

  explicit FramePacer(double refreshHz, Clock clock = systemClock());

  // Blocks until the next frame is due. Returns the seconds it slept.
  double waitForNextFrame();
  // After a pause (hidden window): the next frame is due at once.
  void restart();
  double period() const { return period_; }

  // The refresh rate a display reports, or the fallback when it reports none or nonsense.
  static double usableRefreshHz(int reportedHz);

 private:
  double period_;
  Clock clock_;
  double nextDue_ = -1;
};

}  // namespace platform
