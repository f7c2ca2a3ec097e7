// The start of the game, played headless on the game's own scenes.

#include <gtest/gtest.h>

#include "../support/RunGame.h"
#include "../support/TestWorld.h"

using testing_support::runGame;
using testing_support::TempDir;

namespace {

// Lists the scenes in the order the run entered them, so comparing the whole list also catches an
// extra or repeated scene.
std::vector<std::string> scenesOf(const testing_support::GameRun& run) {
  std::vector<std::string> names;
  for (auto& s : run.events("scene")) names.push_back(s["name"]);
  return names;
}

// Two launches share one store file. The first passes through Policy and unlocks the lab; the
// second must find both remembered, so its script has no LetsPlay tap and its scene list has no
// Policy.
TEST(GameFlow, FirstLaunchAsksForConsentAndLaterLaunchesGoStraightToTheTitle) {
  TempDir dir;
  std::string store = (dir.path() / "store.sqlite").string();
  // The waits carry the run from the splash to the next screen before each tap, because a tap sent
  // too early would find no such button.
  const char* script = "wait 4.2\ntap LetsPlay\nwait 3.5\ntap Play\nwait 0.5\ntap Lab\nwait 6\n";
  auto first = runGame({"--store", store}, script);
  ASSERT_EQ(first.status, 0) << first.stderrText;
  EXPECT_EQ(scenesOf(first), (std::vector<std::string>{"Splash", "Policy", "MainMenuSlim", "seletion", "scene_1"}));
  bool jingle = false, music = false, interstitial = false;
  // The flags gather over all events, since the wanted line may come anywhere among others of the
  // same kind.
  for (auto& a : first.events("audio")) jingle = jingle || (a["object"] == "Smoodle" && a["op"] == "play");
  for (auto& m : first.events("music")) music = music || (m["clip"] == "Bg" && m["op"] == "play");
  for (auto& a : first.events("ad")) interstitial = interstitial || (a["kind"] == "interstitial" && a["network"] == "Chartboost");
  EXPECT_TRUE(jingle && music && interstitial);

  // The lab stays unlocked: no video the second time.
  auto second = runGame({"--store", store}, "wait 4.2\nwait 3.5\ntap Play\nwait 0.5\ntap Lab\nwait 1\n");
  ASSERT_EQ(second.status, 0) << second.stderrText;
  EXPECT_EQ(scenesOf(second), (std::vector<std::string>{"Splash", "MainMenuSlim", "seletion", "scene_1"}));
  // The unlocked lab must open without a rewarded video; other kinds of ad are still allowed.
  for (auto& a : second.events("ad")) EXPECT_NE(a["kind"], "rewarded");
}

// A fresh store keeps Paint locked and the skip option ends its video unrewarded. The run must
// stay in seletion and write nothing to the store, not even a zero.
TEST(GameFlow, ASkippedVideoLeavesTheChoiceLocked) {
  TempDir dir;
  auto run = runGame({"--store", (dir.path() / "s.sqlite").string(), "--scene", "seletion", "--ads", "skip"},
                     "frames 2\ntap Paint\nwait 1\n");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(scenesOf(run), std::vector<std::string>{"seletion"});
  EXPECT_TRUE(run.events("store").empty());
}

TEST(GameFlow, SelectionValuesOfTwoOrMoreGoThroughTheLoadingScreen) {
  struct Case {
    const char* value;
    const char* next;
  };
  // Value 10 leads to Slime making and 3 to scene_1, the same pair LoadingScreenTest checks
  // through activeBtns.
  for (Case c : {Case{"10", "Slime making"}, Case{"3", "scene_1"}}) {
    // A new store for each case makes its loading screen the first one, and so the one that asks
    // AdMob; a shared store would alternate the network.
    TempDir dir;
    // Calls the method by name instead of tapping. The 6 s wait covers the slowest load, as an
    // empty bar takes 293 frames, just under 5 s at 60 a second.
    auto run = runGame({"--store", (dir.path() / "s.sqlite").string(), "--scene", "seletion"},
                       std::string("frames 2\ncall selection_scripts select_val ") + c.value + "\nwait 6\n");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(scenesOf(run), (std::vector<std::string>{"seletion", c.next})) << c.value;
    bool interstitial = false;
    for (auto& a : run.events("ad")) interstitial = interstitial || (a["kind"] == "interstitial" && a["network"] == "AdMob");
    EXPECT_TRUE(interstitial) << "the first loading screen asks AdMob";
  }
}

TEST(GameFlow, EveryCatalogueSceneLoadsAndCanBeLeft) {
  // Home or Back in each scene leads on.
  struct Case {
    const char* scene;
    const char* button;
    const char* next;
  };
  for (Case c : {Case{"SlimeSimulate", "Home", "MainMenuSlim"}, Case{"SlimeSimulator", "Back", "SlimeSelection"},
                 Case{"HOT BALL", "Selection", "seletion"}, Case{"SlimScene4", "Back", "SlimeSelection"},
                 Case{"Slime making", "Back", "seletion"}, Case{"scene_1", "Back", "seletion"}}) {
    TempDir dir;
    // The short wait is part of the check: leaving a scene must switch within 0.2 s, with no
    // loading screen between.
    auto run = runGame({"--store", (dir.path() / "s.sqlite").string(), "--scene", c.scene},
                       std::string("frames 2\ntap ") + c.button + "\nwait 0.2\n");
    ASSERT_EQ(run.status, 0) << c.scene << run.stderrText;
    auto names = scenesOf(run);
    // Exactly two scenes, the one launched into and the one the button leads to. It is asserted
    // first because names[1] is read next.
    ASSERT_EQ(names.size(), 2u) << c.scene;
    EXPECT_EQ(names[1], c.next) << c.scene;
  }
}

}  // namespace
