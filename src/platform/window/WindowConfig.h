#pragma once
// How the game's window (or its invisible off-screen stand-in) is created.

#include <string>

namespace platform {

struct WindowConfig {
  std::string title = "Slime";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  bool fullscreen = false;
  // No visible window: a hidden surface on SDL's off-screen driver (EGL), for tests, screenshots
  // and machines without a display. Rendering goes to the device's own framebuffer object anyway.
  bool offscreen = false;
  // Empty: SDL_VIDEODRIVER from the environment, or SDL's choice ("offscreen" in off-screen mode).
  std::string videoDriver;

  static WindowConfig offscreenOfSize(int w, int h) {
    WindowConfig c;
    c.width = w;
    c.height = h;
    c.resizable = false;
    c.vsync = false;
    c.offscreen = true;
    return c;
  }
};

}  // namespace platform
