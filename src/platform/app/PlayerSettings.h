#pragma once
// What a grown-up sets in the grown-ups' corner: music, sound effects, haptics and advertisements,
// each on or off, kept in the store under keys of their own so they survive restarts. The sound
// system, the haptics and the ad provider read them every time they act, so a change takes effect
// at once. `--mute` silences music and effects for one run without touching what is stored.

#include <string>
#include <vector>

namespace platform {

enum class PlayerSetting { Music, Sounds, Haptics, Ads };

class PlayerSettings {
 public:
  static constexpr PlayerSetting kAll[] = {PlayerSetting::Music, PlayerSetting::Sounds, PlayerSetting::Haptics,
                                           PlayerSetting::Ads};

  // Stored 1 or 0; absent reads as on. Anything else reads as on, with one warning per key and value.
  static bool on(PlayerSetting setting);
  static void set(PlayerSetting setting, bool on);
  // The store key ("settingMusic", ...) and the name scene data and traces use ("music", ...).
  static const char* storeKey(PlayerSetting setting);
  static const char* name(PlayerSetting setting);
  static const std::vector<std::string>& names();
  // Bumped by every change, so a reader can cheaply notice one.
  static unsigned generation();
  // Reads the store again and forgets the warnings given (a store opened anew, a test). Settings
  // are read once and then kept: write them only through set().
  static void reset();

 private:
  static bool read(PlayerSetting setting);
};

}  // namespace platform
