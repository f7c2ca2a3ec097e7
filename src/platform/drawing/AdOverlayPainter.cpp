/*
 * Appends the ad visuals to the frame's UI list: a banner strip when AdProvider reports a
 * rectangle, and a full-screen overlay while one is showing. Both are built from the two helpers
 * below, background before text.
 */
#include "platform/drawing/AdOverlayPainter.h"

#include <cmath>
#include <cstdio>

#include "platform/ads/AdProvider.h"
#include "platform/input/Input.h"

namespace platform {

namespace {

const Color kCurtain{0.08f, 0.06f, 0.16f, 0.94f};
const Color kSkipButton{1.0f, 1.0f, 1.0f, 0.9f};
const Color kBanner{0.98f, 0.93f, 0.55f, 1.0f};
const Color kInk{0.2f, 0.16f, 0.3f, 1.0f};

// With a zero pivot the translation places the corner of the item, not its centre; text() does the
// same.
UiImage rect(Vec2 lowerLeft, Vec2 size, Color color) {
  UiImage r;
  r.transform = Mat4::translation({lowerLeft.x, lowerLeft.y, 0});
  r.size = size;
  r.pivot = {0, 0};
  r.color = color;
  return r;
}

UiText text(std::string_view s, Vec2 lowerLeft, Vec2 size, float pixels, Color color) {
  UiText t;
  t.text = s;
  t.transform = Mat4::translation({lowerLeft.x, lowerLeft.y, 0});
  t.size = size;
  t.pivot = {0, 0};
  t.pixelSize = pixels;
  t.color = color;
  return t;
}

}  // namespace

void AdOverlayPainter::paint(std::vector<UiItem>& ui) {
  const Vec2 screen = Input::screenSize();
  if (auto banner = AdProvider::bannerRect(screen)) paintBanner(ui, *banner);
  if (AdProvider::overlay()) paintOverlay(ui, screen);
}

void AdOverlayPainter::paintOverlay(std::vector<UiItem>& ui, Vec2 screen) {
  // Dereferenced unchecked: paint() calls this only when overlay() is set.
  const AdOverlay& o = *AdProvider::overlay();
  const bool rewarded = o.kind == AdKind::Rewarded;
  std::snprintf(title_.data(), title_.size(), "%s\n%s", rewarded ? "Video ad" : "Ad", adNetworkName(o.network));
  ui.push_back(rect({0, 0}, screen, kCurtain));
  // Sizes are fractions of the screen height: at 1000 high, the title box spans 300 to 700 with
  // text of 80.
  ui.push_back(text(title_.data(), {0, screen.y * 0.3f}, {screen.x, screen.y * 0.4f}, screen.y * 0.08f, Color::white()));
  if (!rewarded) return;
  // Rounded up, so 4.2 seconds left shows 5 and 0 appears only once time has run out.
  const int seconds = static_cast<int>(std::ceil(std::max(o.secondsLeft, 0.0)));
  std::snprintf(countdown_.data(), countdown_.size(), "%d", seconds);
  ui.push_back(text(countdown_.data(), {0, screen.y * 0.1f}, {screen.x, screen.y * 0.2f}, screen.y * 0.1f, Color::white()));
  const Vec2 skipAt{screen.x - kSkipWidth, screen.y - kSkipHeight};
  // The visible button is inset by 16 on each side, hence 32 off each dimension; the label is laid
  // out in the full box.
  ui.push_back(rect(skipAt + Vec2{16, 16}, {kSkipWidth - 32, kSkipHeight - 32}, kSkipButton));
  ui.push_back(text("Skip", skipAt, {kSkipWidth, kSkipHeight}, 44, kInk));
}

void AdOverlayPainter::paintBanner(std::vector<UiItem>& ui, const ScreenRect& banner) {
  ui.push_back(rect(banner.min, banner.size(), kBanner));
  ui.push_back(text("Advertisement", banner.min, banner.size(), 36, kInk));
}

}  // namespace platform
