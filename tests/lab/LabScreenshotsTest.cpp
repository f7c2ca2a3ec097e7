// Pictures of the lab and the colouring activity at their key moments, left under the build
// folder's screenshots/<scene>/ for people to look at. The checks only make sure each picture was
// drawn and is not one flat colour.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/RunGame.h"
#include "../support/TestWorld.h"
#include "LabScripts.h"
#include "platform/gpu/Image.h"

namespace fs = std::filesystem;
using namespace lab_scripts;
using testing_support::runGame;
using testing_support::TempDir;

namespace {

fs::path folderFor(const std::string& scene) {
  fs::path dir = fs::path(SLIME_BINARY_DIR) / "screenshots" / scene;
  fs::create_directories(dir);
  return dir;
}

// Plays the script in scene and writes the picture at game time t.
void shoot(const std::string& scene, const std::string& script, double t, const fs::path& png) {
  TempDir dir;
  fs::remove(png);
  auto run = runGame({"--scene", scene, "--store", (dir.path() / "s.sqlite").string(), "--screenshot", png.string(),
                      "--at", std::to_string(t)},
                     script);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  platform::RenderStatus status;
  platform::Image picture = platform::Image::loadPng(png.string(), status);
  ASSERT_TRUE(status.ok) << png << ": " << status.message;
  bool varied = false;
  for (int y = 0; y < picture.height() && !varied; y += 7)
    for (int x = 0; x < picture.width() && !varied; x += 7) varied = !(picture.pixel(x, y) == picture.pixel(0, 0));
  EXPECT_TRUE(varied) << png;
}

// Game times of the moments the script marks.
std::vector<double> momentsOf(const std::string& script) {
  TempDir dir;
  auto run = runGame({"--scene", "seletion", "--store", (dir.path() / "s.sqlite").string()}, script);
  std::vector<double> times;
  for (auto& d : run.events("dump"))
    if (d["name"] == "Scene1" || d["name"] == "panel2") times.push_back(d["t"].get<double>());
  return times;
}

TEST(LabScreenshots, TheLabAtEachStepForEveryMenuChoice) {
  struct Moment {
    const char* name;
    double after;  // seconds past its mark
    bool everyChoice;
  };
  const Moment moments[] = {{"1-colour-choice", 0, false}, {"2-pour-water", 1.1, false}, {"3-pour-glue", 1.1, false},
                            {"4-pour-colour", 1.1, false},   {"5-add-on", 0, true},        {"6-painted-slime", 0.1, true},
                            {"7-done", 0, false},          {"8-activities", 0, true}};
  const fs::path dir = folderFor("scene_1");
  for (const AddOn& a : kAddOns) {
    const std::string script = toActivities(a);
    const std::vector<double> times = momentsOf(script);
    ASSERT_EQ(times.size(), std::size(moments)) << a.button;
    for (size_t i = 0; i < times.size(); ++i) {
      const Moment& m = moments[i];
      if (!m.everyChoice && a.selectVal != 1) continue;
      if (i == 4 && a.selectVal == 0) continue;  // the magnetic slime has no add-on
      const double at = times[i] + (i == 4 ? a.busyAfter : m.after);
      shoot("seletion", script, at, dir / (std::string(a.button) + "-" + m.name + ".png"));
    }
  }
}

TEST(LabScreenshots, TheColouringActivityBeforeAndAfterPainting) {
  const std::string script =
      "frames 3\ntap BrushCherry\npressw -1.0 0.6\nframes 2\nmovew -0.2 1.0\nframes 3\nmovew 0.8 0.7\nframes 3\n"
      "movew 1.8 0.9\nframes 3\nrelease\ntap Sizel\ntap BrushSky\npressw -1.0 -1.2\nframes 2\nmovew 0.2 -1.7\nframes 3\n"
      "movew 1.9 -1.3\nframes 3\nrelease\ntap BrushLemon\npressw 0.0 -0.3\nframes 2\nmovew 0.4 -0.2\nframes 2\n"
      "release\ntap Sizes\ntap BrushInk\npressw 1.4 -0.2\nframes 2\nrelease\nframes 2\n";
  const fs::path dir = folderFor("SlimeColoring");
  shoot("SlimeColoring", "frames 3\n", 0.05, dir / "before.png");
  shoot("SlimeColoring", script, 0.95, dir / "after.png");
}

}  // namespace
