#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/window/ShaderCacheSeed.h"

namespace platform {

namespace {

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// The driver SDL should use, or empty for SDL's own choice.
std::string chooseVideoDriver(const WindowConfig& config) {
  if (!config.videoDriver.empty()) return config.videoDriver;
  const char* fromEnvironment = std::getenv("SDL_VIDEODRIVER");
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  return config.offscreen ? "offscreen" : "";
}

Uint32 windowFlags(const WindowConfig& config) {
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (config.offscreen) return flags | SDL_WINDOW_HIDDEN;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return flags;
}

void requestGlesAttributes(bool withDepthStencil) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Depth and stencil let the device draw most frames straight into the window's buffer; where
  // they are missing it draws into its own target and copies the picture over.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, withDepthStencil ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, withDepthStencil ? 8 : 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

Window::~Window() { destroy(); }

RenderStatus Window::create(const WindowConfig& config) {
  destroy();
  config_ = config;
  if (config.width <= 0 || config.height <= 0)
    return RenderStatus::failure("window: size must be positive, got " + std::to_string(config.width) + "x" +
                                 std::to_string(config.height));
  if (RenderStatus s = initVideo(); !s) return s;
  RenderStatus made = createWindowAndContext(true);
  if (!made) made = createWindowAndContext(false);  // a display with no depth-stencil formats
  if (!made) {
    destroy();
    return made;
  }
  fullscreen_ = config.fullscreen && !config.offscreen;
  refreshDrawableSize();
  return RenderStatus::success();
}

RenderStatus Window::createWindowAndContext(bool withDepthStencil) {
  requestGlesAttributes(withDepthStencil);
  window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                             config_.height, windowFlags(config_));
  if (!window_) {
    RenderStatus failed = RenderStatus::failure(sdlError("window: cannot create a window on video driver '" +
                                                         videoDriver_ + "'"));
    destroyWindowAndContext();
    return failed;
  }
  if (RenderStatus s = createContext(); !s) {
    destroyWindowAndContext();
    return s;
  }
  return RenderStatus::success();
}

RenderStatus Window::initVideo() {
  // Before the driver opens its shader cache.
  ShaderCacheSeed::seedForThisRun();
  std::string driver = chooseVideoDriver(config_);
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    // Video is already running (another window, or input): it has one driver for the process.
    const char* running = SDL_GetCurrentVideoDriver();
    if (!config_.videoDriver.empty() && running && config_.videoDriver != running)
      return RenderStatus::failure("window: video driver '" + config_.videoDriver +
                                   "' asked for, but video already runs on '" + running + "'");
  } else if (!driver.empty()) {
    // SDL lets the environment beat ordinary hints; a driver named in the config must win.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(),
                            config_.videoDriver.empty() ? SDL_HINT_NORMAL : SDL_HINT_OVERRIDE);
  }
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  const std::string error =
      started ? std::string()
              : sdlError("window: cannot start video" + (driver.empty() ? std::string() : " driver '" + driver + "'"));
  // The hint was for this start only: left set, a refused driver named in one config would be
  // asked for again by every later window of the process.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) return RenderStatus::failure(error);
  videoInitialised_ = true;
  const char* current = SDL_GetCurrentVideoDriver();
  videoDriver_ = current ? current : "";
  return RenderStatus::success();
}

RenderStatus Window::createContext() {
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return RenderStatus::failure(sdlError("window: cannot create an OpenGL ES 3.0 context"));
  if (SDL_GL_MakeCurrent(window_, context_) != 0)
    return RenderStatus::failure(sdlError("window: cannot make the OpenGL ES context current"));
  const bool es = !epoxy_is_desktop_gl();
  const int version = epoxy_gl_version();
  const char* versionText = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  glDescription_ = std::string(versionText ? versionText : "?") + " on " + (renderer ? renderer : "?");
  if (!es || version < 30)
    return RenderStatus::failure("window: need OpenGL ES 3.0, the driver gave " + glDescription_);
  if (config_.vsync && !config_.offscreen) {
    // Adaptive sync first (tears rather than stutters when late), plain vsync otherwise.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  // Some displays accept the interval and still read 0 back (and never wait): trust the read.
  vsync_ = SDL_GL_GetSwapInterval() != 0;
  return RenderStatus::success();
}

void Window::destroyWindowAndContext() {
  vsync_ = false;
  if (context_) framesInFlight_.clear();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void Window::destroy() {
  destroyWindowAndContext();
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInitialised_ = false;
  drawableWidth_ = drawableHeight_ = 0;
}

void Window::setFullscreen(bool on) {
  if (!window_ || config_.offscreen || on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_VIDEO, "window: cannot switch full screen: %s", SDL_GetError());
    return;
  }
  fullscreen_ = on;
  refreshDrawableSize();
}

bool Window::handleEvent(const SDL_Event& event) {
  if (!window_) return false;
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
    toggleFullscreen();
    return true;
  }
  if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_) &&
      (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)) {
    int oldWidth = drawableWidth_, oldHeight = drawableHeight_;
    refreshDrawableSize();
    return oldWidth != drawableWidth_ || oldHeight != drawableHeight_;
  }
  return false;
}

void Window::swapBuffers() {
  if (!window_) return;
  // Hands the frame to the GL even where the swap does not: the off-screen driver's swap is a
  // no-op, and a software GL would otherwise keep the draws of frame after frame queued (tens
  // of megabytes) and draw them all at once, much later.
  glFlush();
  if (!config_.offscreen) SDL_GL_SwapWindow(window_);
  framesInFlight_.frameSubmitted();
}

int Window::refreshHz() const {
  if (!window_) return 0;
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return mode.refresh_rate;
  return 0;
}

void Window::refreshDrawableSize() {
  if (!window_) return;
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  if (drawableWidth_ <= 0 || drawableHeight_ <= 0) SDL_GetWindowSize(window_, &drawableWidth_, &drawableHeight_);
}

}  // namespace platform
