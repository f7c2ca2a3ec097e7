/*
 * Static application services that forward to drivers the window backend installs as callbacks.
 * The drivers live in function-local statics, empty until set, and are tested before each call, so
 * a headless run passes through the same code without them. Opening a page, quitting, pulsing and
 * changing full screen also emit a trace entry, whether or not a driver is there to act.
 */
#include "platform/app/Application.h"

#include <algorithm>
#include <cctype>

#include "platform/app/PlayerSettings.h"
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

struct Fullscreen {
  std::function<bool()> get;
  std::function<void(bool)> set;
  bool headless = false;  // without a window the state is only remembered
};
Fullscreen& fullscreen() {
  static Fullscreen f;
  return f;
}

bool isWebAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  size_t hostStart = url.find("//") + 2;
  bool hasHost = scheme && url.size() > hostStart && url[hostStart] != '/';
  // Refuses spaces, control characters and bytes outside ASCII, so such characters must arrive
  // already percent-encoded.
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
  // True means the address was accepted and traced; it does not tell whether an opener was set.
  return true;
}

void Application::quit() {
  Trace::emit("quit");
  // Only asks the current world to quit; with no world the call leaves just its trace.
  if (World::exists()) World::current().requestQuit();
}

std::string Application::identifier() { return Settings::applicationIdentifier(); }

void Application::hapticPulse() {
  // Checked before the trace, so a pulse that is turned off leaves no trace entry either.
  if (!PlayerSettings::on(PlayerSetting::Haptics)) return;  // turned off in the grown-ups' corner
  Trace::emit("haptic");
  if (haptics()) haptics()();
}

// Without a driver this returns what setFullscreen() last remembered, false at first.
bool Application::isFullscreen() { return fullscreen().get ? fullscreen().get() : fullscreen().headless; }

void Application::setFullscreen(bool on) {
  Trace::emit("fullscreen", {{"on", on}});
  if (fullscreen().set) fullscreen().set(on);
  else fullscreen().headless = on;
}

void Application::setFullscreenDriver(std::function<bool()> get, std::function<void(bool)> set) {
  fullscreen().get = std::move(get);
  fullscreen().set = std::move(set);
}

void Application::setUrlOpener(std::function<void(const std::string&)> f) { opener() = std::move(f); }
void Application::setHapticDriver(std::function<void()> f) { haptics() = std::move(f); }

}  // namespace platform
