/*
 * Checks the sound files in the build tree against the recipe table in the source tree. Each test
 * reads the table afresh or picks a clip by name, decodes the WAV from disk and measures its
 * samples: peak level, quiet ends, a smooth loop join and an exact trip through the codec. The
 * files must have been generated before these tests run, since nothing here makes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavCodec.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const fs::path kTable = fs::path(SLIME_SOURCE_DIR) / "assets/sounds/clips.json";
const fs::path kSounds = fs::path(SLIME_BINARY_DIR) / "generated/sounds";

// Parses the table again on each call, so no test depends on another. A file that cannot be read
// or parsed, or that has no "clips", throws and fails the calling test.
nlohmann::json clipTable() {
  std::ifstream in(kTable);
  return nlohmann::json::parse(in).at("clips");
}

// Largest distance from zero on either side. An empty list gives 0, whose level in decibels is
// minus infinity.
float peakOf(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  return peak;
}

TEST(GeneratedSounds, EveryClipTheGameRequestsByNameIsInItsList) {
  struct Named {
    const char* clip;
    const char* list;
  };
  const Named named[] = {
      {"Bg", "music"},          {"SlimePunch", "effects"}, {"ClickBtn", "effects"},    {"wow", "effects"},
      {"YeahKids", "effects"},  {"SlimeBreak", "effects"}, {"SlimeJiggle", "effects"}, {"jegle2", "effects"},
      {"shavingCream", "effects"}, {"oil", "effects"},     {"Glue", "effects"},        {"Eat", "effects"},
      {"Click1", "effects"},    {"ButtonClick", "effects"}, {"Water", "effects"},      {"PasteSqueeze", "effects"},
      {"FoamSpray", "effects"}, {"Beads", "effects"},       {"Scissors", "effects"},
  };
  const nlohmann::json table = clipTable();
  for (const Named& n : named) {
    // Must stop the test here: the table is const, and indexing a const json object with a missing
    // key is undefined.
    ASSERT_TRUE(table.contains(n.clip)) << n.clip;
    EXPECT_EQ(table[n.clip].at("list"), n.list) << n.clip;
  }
}

TEST(GeneratedSounds, EveryClipWasGeneratedSoftAndLevelled) {
  const nlohmann::json table = clipTable();
  for (const auto& [name, recipe] : table.items()) {
    SCOPED_TRACE(name);
    const WavData wav = readWavFile(kSounds / (name + ".wav"));
    EXPECT_EQ(wav.channels, 1);
    // Also guards front() and back() below, which need at least one sample.
    ASSERT_GT(wav.frameCount(), 100u);
    EXPECT_LT(static_cast<double>(wav.frameCount()) / wav.sampleRate, 20.0);
    // Levelled to the recipe's peak (-3 dBFS unless it asks for less), never at full scale.
    const float peakDb = 20.0f * std::log10(peakOf(wav.samples));
    EXPECT_NEAR(peakDb, recipe.value("peakDb", -3.0f), 0.05f);
    // Caps the recipe as well: one that asked for 0 dB could pass the check above but not this
    // one.
    EXPECT_LE(peakDb, -2.9f);
    if (!recipe.value("loop", false)) {
      EXPECT_LT(std::fabs(wav.samples.front()), 0.01f) << "starts with a click";
      EXPECT_LT(std::fabs(wav.samples.back()), 0.01f) << "ends with a click";
    }
    // Loading may change the sample rate, so lengths are compared in seconds, to within a
    // millisecond, and not in frames.
    const AudioClip clip = AudioClip::loadWav(kSounds / (name + ".wav"), 44100);
    EXPECT_EQ(clip.name(), name);
    EXPECT_NEAR(clip.lengthSeconds(), static_cast<double>(wav.frameCount()) / wav.sampleRate, 1e-3);
  }
}

TEST(GeneratedSounds, LoopingClipsJoinWithoutASeam) {
  int loops = 0;
  const nlohmann::json table = clipTable();
  for (const auto& [name, recipe] : table.items()) {
    if (!recipe.value("loop", false)) continue;
    SCOPED_TRACE(name);
    ++loops;
    const std::vector<float> s = readWavFile(kSounds / (name + ".wav")).samples;
    float largestStep = 0.0f;
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
      largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
      sum += s[i];
    }
    // Playback goes from the last sample straight to the first, so that step has to look like an
    // ordinary one.
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << "the wrap jumps more than any step inside the clip";
    EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 1e-3) << "offset from zero";
  }
  // Without a looping clip in the table the loop above would check nothing and still pass.
  EXPECT_GE(loops, 1);
}

TEST(GeneratedSounds, AGeneratedFileRoundTripsThroughTheCodec) {
  const fs::path path = kSounds / "SlimePunch.wav";
  const WavData first = readWavFile(path);
  const WavData again = decodeWav(encodeWav(first), "re-encoded");
  EXPECT_EQ(again.sampleRate, first.sampleRate);
  EXPECT_EQ(again.channels, first.channels);
  EXPECT_EQ(again.samples, first.samples);
  EXPECT_EQ(encodeWav(first).size(), fs::file_size(path));
}

}  // namespace
