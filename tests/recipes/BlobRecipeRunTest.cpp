// The blob-tapping recipe ("SlimScene4") played through the runner with touches.

#include <gtest/gtest.h>

#include "RecipePlay.h"

using namespace recipe_play;
using nlohmann::json;

namespace {

// Screen points of the four touch areas (1280×720, ten world units high).
const char* kAreas[] = {"503 317", "640 353", "777 317", "640 238"};

// Began and ended get a frame each, so every touch is seen as a separate press and takes two
// frames.
std::string touchOnce(int finger, const char* at) {
  return "touch " + std::to_string(finger) + " began " + at + "\nframes 1\ntouch " + std::to_string(finger) +
         " ended " + at + "\nframes 1\n";
}

// 50 blobs: the first ten as pairs of fingers landing in the same frame.
std::string fiftyBlobs() {
  // Five pairs and forty single touches make 50. The two fingers of a pair use neighbouring areas,
  // never the same one: i = 3 gives areas 3 and 0.
  std::string s;
  for (int i = 0; i < 5; ++i)
    s += std::string("touch 1 began ") + kAreas[i % 4] + "\ntouch 2 began " + kAreas[(i + 1) % 4] +
         "\nframes 1\ntouch 1 ended " + kAreas[i % 4] + "\ntouch 2 ended " + kAreas[(i + 1) % 4] + "\nframes 1\n";
  for (int i = 0; i < 40; ++i) s += touchOnce(1, kAreas[i % 4]);
  return s;
}

// Takes 0.5 + 3.6 + 4.5 + 0.5 = 9.1 seconds, the offset used for the pictures below.
std::string pourAndMix() { return "wait 0.5\ntap Bowl\nwait 3.6\ndrag Hand1 1.5 -3 4.5\nwait 0.5\n"; }

// Plays before the given time are left out, so sounds from the screens on the way to the scene do
// not count.
int audioPlays(const testing_support::GameRun& run, const std::string& object, double from) {
  int n = 0;
  for (const json& a : run.events("audio"))
    if (a["object"] == object && a["op"] == "play" && a["t"].get<double>() >= from) ++n;
  return n;
}

TEST(BlobRecipeRun, FiftyBlobsFillTheBarTheNextTouchBurstsAndRestartAsksForOneInterstitial) {
  const std::string script = toRecipeType(2, 7) + pourAndMix() + "dump MBMix3\n" + fiftyBlobs() +
                             "wait 0.6\ndump InnerBar\nwait 0.1\n" + touchOnce(1, kAreas[1]) + "wait 0.6\ndump MBMix3\n" +
                             "wait 1.5\ntap RestBtn\nwait 4\n" + fiftyBlobs() + touchOnce(1, kAreas[0]) +
                             "wait 2\ntap RestBtn\nwait 4\nkey escape down\nframes 1\nkey escape up\nwait 0.1\n";
  const auto run = play(script);
  EXPECT_EQ(scenes(run).back(), "MainMenuSlim") << "this scene's back key leads to the title";
  const double entered = loadedAt(run, "SlimScene4");
  ASSERT_GT(entered, 0);

  // The first dump comes right after mixing, the second after the touch that follows the fiftieth
  // blob.
  const auto big = dumps(run, "MBMix3");
  ASSERT_EQ(big.size(), 2u);
  EXPECT_EQ(big[0]["sprite"], "recipes/slime_big_7");
  EXPECT_GE(big[0]["color"][3].get<float>(), 1) << "the mixing hand finished the big slime";
  EXPECT_NEAR(big[1]["localScale"][0].get<float>(), 0, 1e-4f) << "the burst";
  EXPECT_NEAR(dumps(run, "InnerBar").at(0)["fill"].get<float>(), 1, 1e-4f);

  // Two rounds of 50. The 51st touch of each round bursts the slime, which is counted separately
  // as "SlimeBreak".
  EXPECT_EQ(audioPlays(run, "SlimePunch", entered), 100) << "one per blob; the bursting touches drop none";
  EXPECT_EQ(count(sfxFrom(run, entered), "SlimeBreak"), 2);
  EXPECT_EQ(count(sfxFrom(run, entered), "SlimePunch"), 2) << "each restart";
  EXPECT_EQ(interstitials(run, "Vendor"), 1) << "none on the first burst, one on the first restart";
}

TEST(BlobRecipeRun, LeavesPicturesOfItsStartMiddleAndEnd) {
  const std::string to = toRecipeType(2, 9);
  // The load time comes from a run of the opening alone, which the full script repeats unchanged.
  const double entered = loadedAt(play(to), "SlimScene4");
  const std::string script = to + pourAndMix() + fiftyBlobs() + touchOnce(1, kAreas[1]) + "wait 4\n";
  screenshot(script, "SlimScene4", "1-start", entered + 0.4);
  // The blobs take 90 frames, 1.5 seconds at 60 a second, so 1.2 seconds in the bar is still
  // filling.
  screenshot(script, "SlimScene4", "2-middle", entered + 0.5 + 3.6 + 4.5 + 0.5 + 1.2);
  // The bursting touch ends about 1.53 seconds after the first blob, so this shows the scene some
  // three seconds after the burst. The final wait of 4 keeps the run going until then.
  screenshot(script, "SlimScene4", "3-end", entered + 0.5 + 3.6 + 4.5 + 0.5 + 1.55 + 3);
}

}  // namespace
