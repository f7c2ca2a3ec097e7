#include "platform/app/Application.h"

#include <algorithm>
#include <cctype>

#include "platform/app/Settings.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/trace/Trace.h"

namespace platform {

namespace {
std::function<void(const std::string&)>& opener() {
  static std::function<void(const std::string&)> f;
  return f;
}
std::function<void()>& haptics() {
  static std::function<void()> f;
  return f;
}

bool isWebAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  size_t hostStart = url.find("//") + 2;
  bool hasHost = scheme && url.size() > hostStart && url[hostStart] != '/';
  bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
  return hasHost && printable;
}
}  // namespace

bool Application::openURL(const std::string& url) {
  if (!isWebAddress(url)) {
    Log::warning("OpenURL refused: \"" + url + "\" is not an http or https address");
    return false;
  }
  Trace::emit("url", {{"url", url}});
  if (opener()) opener()(url);
  return true;
}

void Application::quit() {
  Trace::emit("quit");
  if (World::exists()) World::current().requestQuit();
}

std::string Application::identifier() { return Settings::applicationIdentifier(); }

void Application::hapticPulse() {
  Trace::emit("haptic");
  if (haptics()) haptics()();
}

void Application::setUrlOpener(std::function<void(const std::string&)> f) { opener() = std::move(f); }
void Application::setHapticDriver(std::function<void()> f) { haptics() = std::move(f); }

}  // namespace platform
