/*
 * Keeps four on/off settings in the store, with a cache in front so that frequent on() calls do
 * not read it again. on() fills a cache slot through read() the first time, set() writes store and
 * cache together, and reset() empties the cache so the next on() reads afresh. Both set() and
 * reset() raise the generation, which readers compare with the one they last saw.
 */
#include "platform/app/PlayerSettings.h"

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/runner/LaunchOptions.h"
#include "platform/store/Store.h"
#include "platform/trace/Trace.h"

namespace platform {

namespace {

struct SettingsState {
  std::set<std::pair<int, std::string>> warned;  // (setting, bad value) already reported
  // Indexed by the enum's value, so a new PlayerSetting needs a larger array. An empty slot means
  // not read yet, which differs from a known false.
  std::optional<bool> known[4];                   // as read or set, so a frame reads no store
  unsigned generation = 0;
};

SettingsState& settingsState() {
  static SettingsState s;
  return s;
}

// The run's mute covers music and sounds only; haptics and ads keep their stored values.
bool mutedForRun(PlayerSetting s) {
  return LaunchOptions::current().mute && (s == PlayerSetting::Music || s == PlayerSetting::Sounds);
}

}  // namespace

const char* PlayerSettings::storeKey(PlayerSetting s) {
  switch (s) {
    case PlayerSetting::Music: return "settingMusic";
    case PlayerSetting::Sounds: return "settingSounds";
    case PlayerSetting::Haptics: return "settingHaptics";
    case PlayerSetting::Ads: return "settingAds";
  }
  return "settingMusic";
}

const char* PlayerSettings::name(PlayerSetting s) {
  switch (s) {
    case PlayerSetting::Music: return "music";
    case PlayerSetting::Sounds: return "sounds";
    case PlayerSetting::Haptics: return "haptics";
    case PlayerSetting::Ads: return "ads";
  }
  return "music";
}

const std::vector<std::string>& PlayerSettings::names() {
  // Same words as name() and in the enum's order; keep the three in step.
  static const std::vector<std::string> all = {"music", "sounds", "haptics", "ads"};
  return all;
}

bool PlayerSettings::on(PlayerSetting s) {
  // Tested before the cache, so muting never ends up in the cached or stored value.
  if (mutedForRun(s)) return false;
  std::optional<bool>& known = settingsState().known[static_cast<int>(s)];
  if (!known) known = read(s);
  return *known;
}

bool PlayerSettings::read(PlayerSetting s) {
  const char* key = storeKey(s);
  if (!Store::hasKey(key)) return true;
  // Used as the fallback for getInt(), so a value that cannot be read as an integer can be told
  // from 0 and 1. The text is then fetched for the warning: a stored 2 is reported as 2, a stored
  // word in quotes.
  constexpr int kNotAnInteger = std::numeric_limits<int>::min();
  const int value = Store::getInt(key, kNotAnInteger);
  if (value == 0 || value == 1) return value == 1;
  const std::string held = value == kNotAnInteger ? "\"" + Store::getString(key) + "\"" : std::to_string(value);
  // insert() reports true only for a pair not seen before, so the same bad value is warned about
  // once until reset().
  if (settingsState().warned.insert({static_cast<int>(s), held}).second)
    Log::warning(std::string("setting ") + key + " holds " + held + ", not 0 or 1; it reads as on");
  return true;
}

void PlayerSettings::set(PlayerSetting s, bool on) {
  Store::setInt(storeKey(s), on ? 1 : 0);
  settingsState().known[static_cast<int>(s)] = on;
  ++settingsState().generation;
  Trace::emit("setting", {{"name", name(s)}, {"on", on}});
}

unsigned PlayerSettings::generation() { return settingsState().generation; }

void PlayerSettings::reset() {
  settingsState().warned.clear();
  for (auto& k : settingsState().known) k.reset();
  // The values may differ after a new read, so readers must look again even though nothing was
  // set.
  ++settingsState().generation;
}

}  // namespace platform
