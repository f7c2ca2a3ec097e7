// The game executable's screenshots and taps on user-interface elements, end to end. The
// pictures stay under the build folder's screenshots/ for people to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "../support/RunGame.h"
#include "platform/ads/AdProvider.h"
#include "platform/gpu/Image.h"

namespace {

namespace fs = std::filesystem;

fs::path screenshotFolder() {
  fs::path dir = fs::path(SLIME_BINARY_DIR) / "screenshots";
  fs::create_directories(dir);
  return dir;
}

// A scene as the player sees it: past the interstitial a scene may open with.
const std::string kPastTheInterstitial = std::to_string(platform::AdProvider::kInterstitialSeconds + 0.5);

// Runs the game headless for one picture and returns its exit status, or -1 if it did not exit
// normally. The output is thrown away, so the status and the picture are all a test can judge by.
// Paths and the scene name stand in single quotes for the shell and must not contain one.
int shoot(const std::string& scene, const fs::path& png, const std::string& at = "1") {
  const fs::path store = fs::temp_directory_path() / ("slime-shot-store-" + std::to_string(::getpid()) + ".sqlite");
  const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + SLIME_EXE +
                          "' --headless --store '" + store.string() + "' --scene '" + scene + "' --screenshot '" +
                          png.string() + "' --at " + at + " > /dev/null 2>&1";
  const int raw = std::system(cmd.c_str());
  std::error_code ec;
  // The store's name depends on the process id alone, so every shot of this process uses the same
  // file. Removing it keeps one scene's saved state out of the next; the error code overload keeps
  // a failed removal from throwing.
  fs::remove(store, ec);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Takes names in the order of the build list, and fewer than count if the list is shorter. A
// missing or malformed list throws, which fails the calling test.
std::vector<std::string> firstScenesOfTheBuild(size_t count) {
  std::ifstream in(fs::path(SLIME_SOURCE_DIR) / "assets/scenes/build.json");
  const auto build = nlohmann::json::parse(in);
  std::vector<std::string> names;
  for (const auto& s : build.at("scenes")) {
    if (names.size() == count) break;
    names.push_back(s.get<std::string>());
  }
  return names;
}

// Compares the whole text of each log event, so a message that merely contains the text does not
// count.
bool hasLog(const testing_support::GameRun& run, const std::string& text) {
  for (const auto& line : run.events("log"))
    if (line.value("text", "") == text) return true;
  return false;
}

TEST(ScreenshotRun, WritesAPictureOfTheShowcaseScene) {
  const fs::path png = screenshotFolder() / "Showcase.png";
  // The folder outlives the run, so a picture left by an earlier one could otherwise pass for this
  // one's.
  fs::remove(png);
  ASSERT_EQ(shoot("Showcase", png), 0);
  platform::RenderStatus status;
  platform::Image picture = platform::Image::loadPng(png.string(), status);
  ASSERT_TRUE(status.ok) << status.message;
  // The size is asserted before any pixel is read, since the position below is worked out for 1280
  // x 720.
  ASSERT_EQ(picture.width(), 1280);
  ASSERT_EQ(picture.height(), 720);
  // The play button sits at the bottom centre: green, not the pink background.
  const platform::Rgba8 button = picture.pixel(580, 720 - 130);  // left of the play glyph
  EXPECT_GT(button.g, button.r + 40) << int(button.r) << "," << int(button.g) << "," << int(button.b);
}

TEST(ScreenshotRun, WritesPicturesOfTheFirstScenesOfTheBuild) {
  for (const std::string& scene : firstScenesOfTheBuild(3)) {
    SCOPED_TRACE(scene);
    const fs::path png = screenshotFolder() / (scene + ".png");
    fs::remove(png);
    // The shot is taken half a second after the interstitial's time is up, so a scene that opens
    // with one is seen without it.
    ASSERT_EQ(shoot(scene, png, kPastTheInterstitial), 0);
    platform::RenderStatus status;
    const platform::Image picture = platform::Image::loadPng(png.string(), status);
    ASSERT_TRUE(status.ok) << status.message;
    // These scenes' walls are pale; an ad's dimming over them is not. The palest pixel of a patch
    // on the left tells them apart whatever decoration of the wall the patch also holds.
    platform::Rgba8 open{0, 0, 0, 255};
    for (int y = 260; y < 340; ++y)
      for (int x = 60; x < 140; ++x) {
        const platform::Rgba8 p = picture.pixel(x, y);
        // Paleness is judged by the smallest channel, so a strong colour does not pass for a pale
        // one: (255, 230, 60) counts as 60 and loses to (180, 170, 160), which counts as 160.
        if (std::min({p.r, p.g, p.b}) > std::min({open.r, open.g, open.b})) open = p;
      }
    EXPECT_GT(std::min({open.r, open.g, open.b}), 150) << "dimmed: " << int(open.r) << "," << int(open.g) << ","
                                                       << int(open.b);
  }
}

TEST(ScreenshotRun, WithAScriptTheShotWaitsForItsTimeThenTheRunEnds) {
  const fs::path png = fs::temp_directory_path() / ("slime-shot-" + std::to_string(::getpid()) + ".png");
  // The script asks for two frames and the shot for 0.5 seconds; the last trace entry shows which
  // of them decided the end of the run.
  auto run = testing_support::runGame({"--scene", "Showcase", "--screenshot", png.string(), "--at", "0.5"}, "frames 2\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(fs::exists(png));
  // Calling back() on an empty trace is undefined, so this has to stop the test.
  ASSERT_FALSE(run.trace.empty());
  EXPECT_NEAR(run.trace.back().value("t", 0.0), 0.5, 0.02) << "the run ends with the shot";
  fs::remove(png);
}

TEST(ScreenshotRun, AnUnwritablePathIsOneErrorAndAFailedRun) {
  // The folder does not exist, so the picture cannot be written there. Time 0 asks for the shot
  // right at the start.
  auto run = testing_support::runGame({"--scene", "Showcase", "--screenshot", "/no/such/folder/x.png", "--at", "0"}, "");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.stderrText.find("screenshot"), std::string::npos) << run.stderrText;
}

// Runs the windowed game (no --headless) with this video driver; returns the exit status.
int runWindowed(const std::string& driver, const std::string& args, std::string& errors) {
  const fs::path dir = fs::temp_directory_path() / ("slime-window-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The arguments go in unquoted so that the shell splits them into options; a caller has to quote
  // any path inside them. Errors go to a file because std::system hands back just a status.
  const std::string cmd = "SDL_VIDEODRIVER=" + driver + " SDL_AUDIODRIVER=dummy '" + SLIME_EXE + "' --store '" +
                          (dir / "store.sqlite").string() + "' " + args + " > /dev/null 2> '" + (dir / "err.txt").string() + "'";
  const int raw = std::system(cmd.c_str());
  // The errors must be read before the folder that holds them is removed.
  std::ifstream in(dir / "err.txt");
  errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::error_code ec;
  fs::remove_all(dir, ec);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(WindowedRun, NoWindowIsOneClearLineAndStatusOne) {
  std::string errors;
  EXPECT_EQ(runWindowed("nosuchdriver", "--scene Showcase", errors), 1);
  // Exactly one newline means one line of output: extra messages fail the test as much as silence
  // does.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find("cannot open a window"), std::string::npos) << errors;
}

TEST(WindowedRun, TheWindowLoopDrawsTheSceneAndTakesTheScreenshot) {
  const fs::path png = screenshotFolder() / "Showcase-windowed.png";
  fs::remove(png);
  std::string errors;
  // SDL's offscreen driver needs no display, so the window loop can run on a machine without a
  // screen.
  ASSERT_EQ(runWindowed("offscreen", "--scene Showcase --screenshot '" + png.string() + "' --at 0.3", errors), 0) << errors;
  platform::RenderStatus status;
  platform::Image picture = platform::Image::loadPng(png.string(), status);
  ASSERT_TRUE(status.ok) << status.message;
  const platform::Rgba8 button = picture.pixel(580, picture.height() - 130);
  EXPECT_GT(button.g, button.r + 40);
}

TEST(UiTap, TappingAButtonByNameCallsItsOperation) {
  auto run = testing_support::runGame({"--scene", "Showcase"}, "tap PlayButton\ntap HomeButton\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(hasLog(run, "showcase got play"));
  EXPECT_TRUE(hasLog(run, "showcase got home"));
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(run.events("error").empty()) << run.events("error").front().dump();
}

}  // namespace
