#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

using namespace platform;

namespace {

std::shared_ptr<const AudioClip> shortClip(int rate, double seconds) {
  std::vector<float> samples(static_cast<std::size_t>(rate * seconds), 0.25f);
  return std::make_shared<const AudioClip>("short", rate, 1, std::move(samples));
}

// Chooses SDL's audio driver for one test, whatever the environment says.
class AudioDriver : public ::testing::Test {
 protected:
  void use(const char* driver) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE); }
  void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

TEST_F(AudioDriver, WithoutADeviceOneLineIsLoggedAndSoundsStillEndOnTime) {
  use("no-such-driver");
  std::vector<std::string> lines;
  AudioDevice device({}, [&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_FALSE(device.isOpen());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];

  VoiceId id = device.lock()->play(shortClip(device.sampleRate(), 0.1));
  device.advanceSilently(0.05);
  EXPECT_TRUE(device.lock()->isPlaying(id));
  EXPECT_NEAR(device.lock()->position(id), 0.05, 1e-3);
  for (int frame = 0; frame < 4; ++frame) device.advanceSilently(1.0 / 60.0);
  EXPECT_FALSE(device.lock()->isPlaying(id));
}

TEST_F(AudioDriver, TheDeviceCallbackDrivesTheMixer) {
  use("dummy");
  std::vector<std::string> lines;
  AudioDevice device({}, [&](std::string_view line) { lines.emplace_back(line); });
  ASSERT_TRUE(device.isOpen()) << (lines.empty() ? "" : lines[0]);
  EXPECT_TRUE(lines.empty());

  VoiceId id = device.lock()->play(shortClip(device.sampleRate(), 0.05));
  device.advanceSilently(10.0);  // a real device keeps its own time: this must change nothing
  EXPECT_TRUE(device.lock()->isPlaying(id));
  // Only the callback can end the clip. Wait generously: this checks that it runs, not how fast.
  for (int i = 0; i < 500 && device.lock()->isPlaying(id); ++i) SDL_Delay(10);
  EXPECT_FALSE(device.lock()->isPlaying(id));
}

}  // namespace
