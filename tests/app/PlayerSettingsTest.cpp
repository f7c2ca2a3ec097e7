// The grown-ups' settings: what the store holds reads safely, and each setting silences what it
// should at once.

#include <gtest/gtest.h>

#include "../support/LogCapture.h"
#include "../support/TestWorld.h"
#include "../support/TraceCapture.h"
#include "platform/app/Application.h"
#include "platform/app/PlayerSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/runner/LaunchOptions.h"

using namespace platform;
using testing_support::LogCapture;
using testing_support::TraceCapture;

namespace {

// PlayerSettings keeps its state outside the fixture, so it is reset before each test to keep one
// test's answers from reaching the next.
class PlayerSettingsTest : public testing_support::WorldTest {
 protected:
  PlayerSettingsTest() { PlayerSettings::reset(); }
};

TEST_F(PlayerSettingsTest, StoredValuesOtherThanZeroOrOneReadAsOnWithOneWarning) {
  struct Case {
    const char* what;
    void (*store)(const char* key);
    bool on;
    size_t warnings;
  };
  const Case cases[] = {
      {"absent", [](const char*) {}, true, 0},
      {"0", [](const char* k) { Store::setInt(k, 0); }, false, 0},
      {"1", [](const char* k) { Store::setInt(k, 1); }, true, 0},
      {"7", [](const char* k) { Store::setInt(k, 7); }, true, 1},
      {"-1", [](const char* k) { Store::setInt(k, -1); }, true, 1},
      {"a string", [](const char* k) { Store::setString(k, "off"); }, true, 1},
  };
  for (const Case& c : cases) {
    for (PlayerSetting s : PlayerSettings::kAll) {
      const char* key = PlayerSettings::storeKey(s);
      Store::deleteKey(key);
      // The value is stored after the reset, so on() has to look in the store when it is asked and
      // not rely on something loaded by reset().
      PlayerSettings::reset();
      c.store(key);
      // The capture starts after the storing and lives for one pass, so it counts only the
      // warnings caused by the two reads below.
      LogCapture log;
      EXPECT_EQ(PlayerSettings::on(s), c.on) << key << " " << c.what;
      EXPECT_EQ(PlayerSettings::on(s), c.on) << "read again";
      EXPECT_EQ(log.texts(LogLevel::Warning).size(), c.warnings) << key << " " << c.what << ": one warning, not one per read";
    }
  }
}

TEST_F(PlayerSettingsTest, EachSettingIsStoredUnderItsOwnKeyAndMuteSilencesOnlyTheSoundForTheRun) {
  PlayerSettings::set(PlayerSetting::Haptics, false);
  // The fallback of -1 tells a stored 0 from a missing key. The key is spelled out here on
  // purpose: renaming it in the code would orphan values already stored on players' devices.
  EXPECT_EQ(Store::getInt("settingHaptics", -1), 0);
  EXPECT_FALSE(Store::hasKey("settingMusic")) << "one setting's change leaves the others' keys alone";
  // Mute acts when a setting is read. It overrides Music and Sounds, whose keys stay absent, and
  // leaves Ads alone.
  LaunchOptions::current().mute = true;
  EXPECT_FALSE(PlayerSettings::on(PlayerSetting::Music));
  EXPECT_FALSE(PlayerSettings::on(PlayerSetting::Sounds));
  EXPECT_TRUE(PlayerSettings::on(PlayerSetting::Ads));
  EXPECT_FALSE(Store::hasKey("settingMusic")) << "--mute stores nothing";
}

TEST_F(PlayerSettingsTest, HapticsOffSendsNoPulseAndSoundsOffMarksEffectsButNotMusicAsMuted) {
  TraceCapture trace;
  Application::hapticPulse();
  PlayerSettings::set(PlayerSetting::Haptics, false);
  Application::hapticPulse();
  // The count stays at 1 because a pulse that is switched off is dropped before its trace line is
  // written.
  EXPECT_EQ(trace.count("haptic"), 1u);

  // 800 samples at 8000 Hz last 0.1 s. Both sources share this clip and differ only in their
  // group, so the group alone decides which one is muted; a source left at its default group
  // counts as an effect.
  auto clip = std::make_shared<AudioClip>("beep", 8000, 1, std::vector<float>(800, 0.5f));
  GameObject& o = world->createObject("Speaker");
  auto* effects = o.addComponent<AudioSource>();
  auto* music = o.addComponent<AudioSource>();
  music->group = SoundGroup::Music;
  effects->clip = music->clip = clip;
  PlayerSettings::set(PlayerSetting::Sounds, false);
  trace.clear();
  effects->play();
  music->play();
  auto lines = trace.of("audio", "play");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].value("muted", false)) << "effects silenced";
  // The field is absent from an audible sound's line, not written as false.
  EXPECT_FALSE(lines[1].contains("muted")) << "music still heard";
  EXPECT_TRUE(effects->isPlaying()) << "a silenced sound still plays on, so whatever waits for it goes on";
}

}  // namespace
