// Pictures of the gate, the grown-ups' corner and the menus with the banner showing, left under
// the build folder's screenshots/ for people to look at.

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/RunGame.h"
#include "platform/gpu/Image.h"

namespace {

namespace fs = std::filesystem;

// Past the title's interstitial at once (the back key closes it), then whatever the shot needs.
const char* kPastTheAd = "frames 3\nkey escape down\nframes 1\nkey escape up\nframes 1\n";

TEST(GrownUpsScreenshots, TheGateTheCornerAndTheMenusWithTheBanner) {
  struct Shot {
    const char* file;
    const char* scene;
    std::vector<std::string> options;
    std::string script;
  };
  const Shot shots[] = {
      {"ParentalGate.png", "MainMenuSlim", {}, std::string(kPastTheAd) + "call GrownUpsCorner Open\n"},
      {"GrownUpsCorner.png", "MainMenuSlim", {"--gate", "pass"}, std::string(kPastTheAd) + "call GrownUpsCorner Open\n"},
      {"MainMenuSlim-banner.png", "MainMenuSlim", {}, kPastTheAd},
      {"seletion-banner.png", "MainMenuSlim", {}, std::string(kPastTheAd) + "tap Play\n"},
  };
  const fs::path dir = fs::path(SLIME_BINARY_DIR) / "screenshots";
  fs::create_directories(dir);
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.file);
    const fs::path png = dir / s.file;
    fs::remove(png);
    std::vector<std::string> args = {"--scene", s.scene, "--screenshot", png.string(), "--at", "1"};
    args.insert(args.end(), s.options.begin(), s.options.end());
    auto run = testing_support::runGame(args, s.script);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_TRUE(run.events("error").empty()) << (run.events("error").empty() ? "" : run.events("error")[0].dump());
    platform::RenderStatus status;
    platform::Image picture = platform::Image::loadPng(png.string(), status);
    ASSERT_TRUE(status.ok) << status.message;
    // The banner strip along the bottom edge: its pale yellow, whatever is laid out above it.
    const platform::Rgba8 strip = picture.pixel(8, picture.height() - 8);
    EXPECT_GT(strip.r, 200) << "banner at the bottom";
    EXPECT_GT(strip.g, 200);
    EXPECT_LT(strip.b, 190);
  }
}

}  // namespace
