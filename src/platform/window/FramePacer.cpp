#include "platform/window/FramePacer.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
// Sleeps wake up late by up to about a millisecond; the last stretch is left to short sleeps so a
// frame is not pushed past its slot.
constexpr double kShortSleep = 0.0005;
// Nearer than this to the slot counts as on time.
constexpr double kOnTime = 0.0001;
}  // namespace

FramePacer::Clock FramePacer::systemClock() {
  using Steady = std::chrono::steady_clock;
  return {[] { return std::chrono::duration<double>(Steady::now().time_since_epoch()).count(); },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }};
}

FramePacer::FramePacer(double refreshHz, Clock clock)
    : period_(1.0 / (refreshHz > 0 ? refreshHz : kFallbackRefreshHz)), clock_(std::move(clock)) {}

double FramePacer::usableRefreshHz(int reportedHz) {
  return reportedHz >= 20 && reportedHz <= 500 ? static_cast<double>(reportedHz) : kFallbackRefreshHz;
}

void FramePacer::restart() { nextDue_ = -1; }

double FramePacer::waitForNextFrame() {
  const double start = clock_.now();
  if (nextDue_ < 0 || start > nextDue_ + period_) {
    // First frame, or this one ran more than a whole period late: start the grid again.
    nextDue_ = start + period_;
    return 0;
  }
  double now = start;
  while (nextDue_ - now > kOnTime) {
    const double left = nextDue_ - now;
    clock_.sleepFor(left > 2 * kShortSleep ? left - kShortSleep : left);
    now = clock_.now();
  }
  nextDue_ += period_;
  return now - start;
}

}  // namespace platform
