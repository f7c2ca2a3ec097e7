#pragma once
// The frame-time figures over the picture, top left, while F3 has them on in the window: the
// percentiles and the frames over budget of the last few seconds, so a slow spot shows as it
// happens.

#include <string>
#include <vector>

#include "platform/gpu/DrawList.h"

namespace platform {

class FrameStatsOverlay {
 public:
  static constexpr size_t kRecentFrames = 180;

  static void toggle();
  static void setShown(bool on);
  static bool shown();

  void paint(std::vector<UiItem>& ui);

 private:
  std::string text_;  // the frame's text item points at it until the frame is drawn
};

}  // namespace platform
