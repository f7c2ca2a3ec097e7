/*
 * Tweens a colour through a getter and a setter; begin() must capture the start before apply()
 * blends from it.
 */
#include "platform/tween/ColorTrack.h"

namespace platform {

ColorTrack::ColorTrack(std::function<Color()> get, std::function<void(Color)> set, Color end, ColorChannels channels)
    : get_(std::move(get)), set_(std::move(set)), end_(end), channels_(channels) {}

void ColorTrack::begin(bool relative) {
  start_ = get_();
  // Turns end_ from an offset into a target, so a second relative begin would add the start again.
  if (relative) end_ = {start_.r + end_.r, start_.g + end_.g, start_.b + end_.b, start_.a + end_.a};
}

void ColorTrack::apply(float t, int cycle) {
  float k = t + static_cast<float>(cycle);
  if (channels_ == ColorChannels::All) {
    set_(blend(start_, end_, k));
    return;
  }
  // Reads the current colour again, so only alpha is overwritten.
  Color c = get_();
  c.a = blend(start_.a, end_.a, k);
  set_(c);
}

}  // namespace platform
