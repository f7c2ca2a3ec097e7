/*
 * Adds a translucent panel and its frame-time text to the interface list while a process-wide flag
 * is on. The static switches change that flag without an object, but the text belongs to the
 * object that paints.
 */
#include "platform/drawing/FrameStatsOverlay.h"

#include <cstdio>

#include "platform/input/Input.h"
#include "platform/time/FrameStats.h"

namespace platform {

namespace {

bool& shownFlag() {
  static bool on = false;
  return on;
}

constexpr float kTextPixels = 22;
constexpr Vec2 kPanelSize{470, 96};
constexpr float kMargin = 8;

// Summary times are in seconds and print as milliseconds: 0.0167 shows as 16.7. Text past 199
// characters is cut, not overrun.
std::string figures(const FrameStats::Summary& s) {
  char text[200];
  // Time spent on each frame, not counting the wait for the next refresh.
  std::snprintf(text, sizeof text, "frame p50 %.1f ms\np95 %.1f  p99 %.1f  worst %.1f ms\n%zu of %zu over %.1f ms",
                s.p50 * 1e3, s.p95 * 1e3, s.p99 * 1e3, s.worst * 1e3, s.overBudget, s.frames, s.budget * 1e3);
  return text;
}

}  // namespace

void FrameStatsOverlay::toggle() { shownFlag() = !shownFlag(); }
void FrameStatsOverlay::setShown(bool on) { shownFlag() = on; }
bool FrameStatsOverlay::shown() { return shownFlag(); }

void FrameStatsOverlay::paint(std::vector<UiItem>& ui) {
  if (!shown()) return;
  text_ = figures(FrameStats::session().recentSummary(kRecentFrames));
  const Vec2 screen = Input::screenSize();
  // Both items pivot on their corner, and y grows upward: on a 720-high screen the panel starts at
  // 720 - 8 - 96 = 616, leaving 8 above it.
  const Vec2 lowerLeft{kMargin, screen.y - kMargin - kPanelSize.y};
  UiImage panel;
  panel.transform = Mat4::translation({lowerLeft.x, lowerLeft.y, 0});
  panel.size = kPanelSize;
  panel.pivot = {0, 0};
  panel.color = {0.08f, 0.06f, 0.16f, 0.75f};
  ui.push_back(panel);
  UiText t;
  t.text = text_;
  t.transform = Mat4::translation({lowerLeft.x + kMargin, lowerLeft.y, 0});
  t.size = {kPanelSize.x - 2 * kMargin, kPanelSize.y};
  t.pivot = {0, 0};
  t.pixelSize = kTextPixels;
  t.color = Color::white();
  t.alignH = TextAlignH::Left;
  t.wrap = false;
  ui.push_back(t);
}

}  // namespace platform
