#pragma once
// Application services: open a page in the browser, quit, a light haptic pulse.

#include <functional>
#include <string>

namespace platform {

class Application {
 public:
  // Only http and https addresses are opened; anything else is refused with a warning.
  static bool openURL(const std::string& url);
  static void quit();
  static std::string identifier();
  static void hapticPulse();

  // The window backend opens pages and drives the rumble; headless leaves these unset.
  static void setUrlOpener(std::function<void(const std::string&)> opener);
  static void setHapticDriver(std::function<void()> driver);
};

}  // namespace platform
