#pragma once
// The SDL window with its OpenGL ES 3 context. Creating it reports one clear error when the
// machine has no display or no GL ES 3 driver; nothing here aborts.

#include <string>

#include "platform/gpu/RenderStatus.h"
#include "platform/window/FrameFences.h"
#include "platform/window/WindowConfig.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its GL ES 3.0 (or newer) context current on this thread.
  RenderStatus create(const WindowConfig& config);
  void destroy();
  bool isOpen() const { return context_ != nullptr; }

  // Size in pixels of what GL draws into (larger than the window on high-DPI screens).
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  bool isOffscreen() const { return config_.offscreen; }
  bool isFullscreen() const { return fullscreen_; }
  const std::string& glDescription() const { return glDescription_; }
  const std::string& videoDriver() const { return videoDriver_; }

  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  // Handles what the window itself owns: F11 toggles full screen, resizes update the drawable
  // size. Returns true when it used the event (the drawable size may have changed).
  bool handleEvent(const SDL_Event& event);
  // Shows the frame; never lets the CPU run more than two frames ahead of the GL.
  void swapBuffers();
  // True when the swap waits for the display (the driver took a non-zero swap interval).
  bool hasVsync() const { return vsync_; }
  // The display's refresh rate in Hz, or 0 when it reports none.
  int refreshHz() const;
  SDL_Window* sdlWindow() const { return window_; }

 private:
  RenderStatus initVideo();
  RenderStatus createContext();
  RenderStatus createWindowAndContext(bool withDepthStencil);
  void destroyWindowAndContext();
  void refreshDrawableSize();

  WindowConfig config_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  FrameFences framesInFlight_;
  bool videoInitialised_ = false;
  bool fullscreen_ = false;
  bool vsync_ = false;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  std::string glDescription_;
  std::string videoDriver_;
};

}  // namespace platform
