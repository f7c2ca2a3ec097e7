#include "platform/launch/WindowedGame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/app/Application.h"
#include "platform/app/SdlHaptics.h"
#include "platform/core/World.h"
#include "platform/drawing/FrameStatsOverlay.h"
#include "platform/drawing/RenderSystem.h"
#include "platform/gpu/RenderDevice.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/launch/Launcher.h"
#include "platform/runner/LaunchOptions.h"
#include "platform/time/FrameStats.h"
#include "platform/time/Time.h"
#include "platform/window/FramePacer.h"
#include "platform/window/SdlInputTranslator.h"
#include "platform/window/Window.h"

namespace platform {

namespace {

int failure(const std::string& what) {
  std::fprintf(stderr, "slime: %s\n", what.c_str());
  return 1;
}

void followDrawableSize(const Window& window, RenderDevice& device) {
  Input::setScreenSize({static_cast<float>(window.drawableWidth()), static_cast<float>(window.drawableHeight())});
  device.resize(window.drawableWidth(), window.drawableHeight());
  device.useWindowOutput(window.drawableWidth(), window.drawableHeight());
}

// Whether the window can be seen: a hidden or minimised window draws nothing and waits for events.
class Visibility {
 public:
  void handle(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
        visible_ = false;
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        visible_ = true;
        break;
      default:
        break;
    }
  }
  bool visible() const { return visible_; }

 private:
  bool visible_ = true;
};

bool isFrameStatsKey(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0;
}

// False when the window was closed.
bool pumpEvents(Window& window, RenderDevice& device, SdlInputTranslator& input, Visibility& visibility) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
    if (window.handleEvent(event)) followDrawableSize(window, device);
    visibility.handle(event);
    if (isFrameStatsKey(event)) FrameStatsOverlay::toggle();
    input.handle(event);
  }
  return true;
}

class FrameClock {
 public:
  double next() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt = last_ == 0 ? 1.0 / 60.0 : static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    return std::clamp(dt, 0.0, WindowedGame::kMaxFrameSeconds);
  }
  void restart() { last_ = 0; }

 private:
  uint64_t last_ = 0;
};

struct Screen {
  Window window;
  RenderDevice device;
};

// Kept until the process ends, on purpose: tearing the GL context down unloads the driver, whose
// own allocations then read as leaks of an unknown module. The window is hidden when play ends.
Screen& screen() {
  static Screen* s = new Screen;
  return *s;
}

// For start-up measurements: said the moment the first frame is on screen.
void reportFirstFrame() {
  std::fprintf(stderr, "slime: first frame presented %.1f ms after start\n", 1e3 * FrameStats::secondsSinceStart());
  std::fflush(stderr);
}

constexpr double kVsyncLimiterMargin = 1.05;
constexpr int kHiddenWaitMs = 250;

// `--seconds` ends a windowed run too, after the first frame drawn at or past that game time.
bool timeIsUp(const LaunchOptions& o) { return o.seconds && Time::time() + 1e-9 >= *o.seconds; }

}  // namespace

int WindowedGame::run(World& world) {
  const LaunchOptions& o = LaunchOptions::current();
  WindowConfig config;
  config.width = o.screenWidth;
  config.height = o.screenHeight;
  Window& window = screen().window;
  if (RenderStatus opened = window.create(config); !opened) return failure("cannot open a window: " + opened.message);
  RenderDevice& device = screen().device;
  if (RenderStatus ready = device.init(window.drawableWidth(), window.drawableHeight()); !ready)
    return failure("cannot start the renderer: " + ready.message);
  followDrawableSize(window, device);

  Application::setUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
  SdlHaptics::install();
  Cursor::setDriver([](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); });
  // The grown-ups' corner toggles full screen as F11 does.
  Application::setFullscreenDriver([&window] { return window.isFullscreen(); },
                                   [&window, &device](bool on) {
                                     window.setFullscreen(on);
                                     followDrawableSize(window, device);
                                   });
  RenderSystem* renderer = world.system<RenderSystem>();
  if (renderer) renderer->attachDevice(&device);

  SdlInputTranslator input(window);
  FrameClock clock;
  const double refreshHz = FramePacer::usableRefreshHz(window.refreshHz());
  // Under vsync the swap paces the loop; the limiter then sits a little above the refresh rate
  // and only holds the loop when a swap returns at once after all.
  FramePacer pacer(window.hasVsync() ? refreshHz * kVsyncLimiterMargin : refreshHz);
  FrameStats::session().setBudget(1.0 / refreshHz);
  Visibility visibility;
  while (!world.quitRequested() && pumpEvents(window, device, input, visibility)) {
    if (!visibility.visible()) {
      SDL_WaitEventTimeout(nullptr, kHiddenWaitMs);
      clock.restart();
      pacer.restart();
      continue;
    }
    {
      FrameStats::Timed timed;
      world.frame(clock.next());
      window.swapBuffers();
    }
    if (o.fps && Time::frameCount() == 1) reportFirstFrame();
    if (timeIsUp(o)) break;
    pacer.waitForNextFrame();
  }
  if (renderer) renderer->attachDevice(nullptr);
  Application::setFullscreenDriver({}, {});
  SDL_HideWindow(window.sdlWindow());
  return renderer && !renderer->screenshotsOk() ? 1 : 0;
}

namespace {
[[maybe_unused]] const bool registered = [] {
  setWindowedMain(&WindowedGame::run);
  return true;
}();
}  // namespace

}  // namespace platform
