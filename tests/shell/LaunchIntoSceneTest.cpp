// A launch straight into a later scene starts with what the first scenes leave alive, so the scene
// sounds as it does in the game.

#include <gtest/gtest.h>

#include "../support/RunGame.h"

using testing_support::runGame;

namespace {

int logLinesWith(const testing_support::GameRun& run, const std::string& text) {
  int n = 0;
  for (auto& line : run.events("log"))
    if (line.value("text", "").find(text) != std::string::npos) ++n;
  return n;
}

TEST(LaunchIntoScene, ALaterSceneHasTheSplashsSoundManagerAndPlaysItsMusic) {
  auto run = runGame({"--scene", "MainMenuSlim"}, "frames 30\ndump SoundManager\n");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(logLinesWith(run, "no SoundManager"), 0);
  auto dumps = run.events("dump");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0].value("name", ""), "SoundManager");
  EXPECT_FALSE(run.events("music").empty()) << "the scene's start-of-scene music reaches the manager";
}

TEST(LaunchIntoScene, TheSplashItselfMakesItsOwnManagerOnly) {
  auto run = runGame({"--scene", "Splash"}, "frames 5\n");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(logLinesWith(run, "More than one SoundManager"), 0);
  EXPECT_EQ(logLinesWith(run, "no SoundManager"), 0);
}

}  // namespace
