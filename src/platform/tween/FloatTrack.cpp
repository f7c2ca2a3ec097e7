/*
 * Blends a float from the value read in begin to the end value; adding cycle to progress lets
 * later cycles carry on past the end, so t 0.5 in cycle 2 blends at 2.5.
 */
#include "platform/tween/FloatTrack.h"

namespace platform {

FloatTrack::FloatTrack(std::function<float()> get, std::function<void(float)> set, float end)
    : get_(std::move(get)), set_(std::move(set)), end_(end) {}

void FloatTrack::begin(bool relative) {
  start_ = get_();
  if (relative) end_ += start_;
}

void FloatTrack::apply(float t, int cycle) { set_(blend(start_, end_, t + static_cast<float>(cycle))); }

}  // namespace platform
