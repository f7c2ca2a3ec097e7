#pragma once
// Draws what the ad provider has on screen, over everything else: a full-screen interstitial that
// names its network, a rewarded video with its countdown and the skip button in the top-right
// corner (where the provider takes a tap as skip), and the banner strip at the top or bottom.

#include <array>
#include <vector>

#include "platform/ads/AdProvider.h"
#include "platform/gpu/DrawList.h"

namespace platform {

class AdOverlayPainter {
 public:
  static constexpr float kSkipWidth = 260;
  static constexpr float kSkipHeight = 130;

  void paint(std::vector<UiItem>& ui);

 private:
  void paintOverlay(std::vector<UiItem>& ui, Vec2 screen);
  void paintBanner(std::vector<UiItem>& ui, const ScreenRect& banner);

  // Texts the frame's items point at until it is drawn.
  std::array<char, 96> title_{};
  std::array<char, 32> countdown_{};
};

}  // namespace platform
