#pragma once
// Application services: open a page in the browser, quit, a light haptic pulse, full screen.

#include <functional>
#include <string>

namespace platform {

class Application {
 public:
  // Only http and https addresses are opened; anything else is refused with a warning.
  static bool openURL(const std::string& url);
  static void quit();
  static std::string identifier();
  // A light pulse, unless haptics are turned off in the grown-ups' corner.
  static void hapticPulse();
  static bool isFullscreen();
  static void setFullscreen(bool on);

  // The window backend opens pages and drives the rumble; headless leaves these unset.
  static void setUrlOpener(std::function<void(const std::string&)> opener);
  static void setHapticDriver(std::function<void()> driver);
  static void setFullscreenDriver(std::function<bool()> get, std::function<void(bool)> set);
};

}  // namespace platform
