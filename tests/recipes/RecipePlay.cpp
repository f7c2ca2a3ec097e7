/*
 * Builds text scripts for the headless game, runs them and picks facts out of the trace that comes
 * back. The script builders return plain strings that are joined in playing order, since each part
 * expects the scene in which the one before it ended. The runner turns a bad exit status or an
 * error line into a test failure, and the readers below it filter the trace by event kind, name
 * and time. No state is kept between calls, so each run starts again at the splash.
 */
#include "RecipePlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace recipe_play {

using nlohmann::json;
using testing_support::GameRun;

std::string toFirstRecipe() { return "wait 4.2\ntap LetsPlay\nwait 3.5\ntap Play\nwait 0.5\ntap Recipe\nwait 0.1\n"; }

std::string firstRecipe(int colour) {
  // The waits let one step finish before the next tap, as taps on a busy controller are ignored.
  // The drag line is also searched for word for word by the test that adds dumps after the pour;
  // if its text changes, that search finds nothing and the replace throws.
  std::string s =
      "wait 3.2\ntap GlueHand\nwait 2.1\ntap GlueHand\nwait 3.5\n"
      "tap HWHand\nwait 2.1\ntap HWHand\nwait 3.5\n"
      "pressw -2.71 0.14\nwait 2.4\nrelease\nwait 1.2\n"
      "tap Colour" + std::to_string(colour) + "\nwait 1.3\n"
      "drag BotleColor 0 -1 0.5\nwait 5.5\n";
  // Eight strokes and the finishing tap, 1 s apart.
  for (int i = 0; i < 9; ++i) s += "tap MHand\nwait 1\n";
  return s + "wait 1.5\ntap NextBtn\nwait 7.5\n";
}

// Type 1 opens with taps on its picture and the Next button. The others send the choice straight
// to the Selection object and then report the video as watched.
std::string pickType(int type) {
  if (type == 1) return "frames 2\ntap Type1\nwait 2.2\ntap NextBtn\nwait 0.2\n";
  // The other types are unlocked by a video watched to the end, then open at once.
  return "frames 2\ncall Selection ItemSelection " + std::to_string(type) + "\nwait 0.2\nad watch\nwait 0.2\n";
}

std::string toRecipeType(int type, int colour) { return toFirstRecipe() + firstRecipe(colour) + pickType(type); }

std::string taps(const std::string& name, int n, double gap) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "tap " + name + "\nwait " + std::to_string(gap) + "\n";
  return s;
}

// The checks are EXPECTs, so the run is returned even after a failure. Any error line in the trace
// fails the test, which rules this helper out for scripts meant to cause one.
GameRun play(const std::string& script) {
  GameRun run = testing_support::runGame({"--scene", "Splash"}, script);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  for (const json& e : run.events("error")) ADD_FAILURE() << e.dump();
  return run;
}

void screenshot(const std::string& script, const std::string& scene, const std::string& name, double at) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(SLIME_BINARY_DIR) / "screenshots" / scene;
  fs::create_directories(dir);
  const fs::path png = dir / (name + ".png");
  GameRun run = testing_support::runGame({"--scene", "Splash", "--screenshot", png.string(), "--at", std::to_string(at)},
                                         script);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(fs::exists(png)) << png;
}

std::vector<std::string> scenes(const GameRun& run) {
  std::vector<std::string> out;
  for (const json& s : run.events("scene")) out.push_back(s["name"]);
  return out;
}

// The tiny slack keeps effects that start at the very moment `from` despite rounding. Every
// operation except a stop counts as played.
std::vector<std::string> sfxFrom(const GameRun& run, double from) {
  std::vector<std::string> out;
  for (const json& s : run.events("sfx"))
    if (s["op"] != "stop" && s["t"].get<double>() >= from - 1e-9) out.push_back(s["clip"]);
  return out;
}

std::vector<std::string> sfx(const GameRun& run) { return sfxFrom(run, 0); }

int interstitials(const GameRun& run, const std::string& network) {
  int n = 0;
  for (const json& a : run.events("ad"))
    if (a["kind"] == "interstitial" && a["op"] == "show" && a["network"] == network) ++n;
  return n;
}

// A scene loaded twice gives its first time. With the −1 of a scene that never loads, a time
// filter would let the whole run through, so some tests assert a positive time first.
double loadedAt(const GameRun& run, const std::string& scene) {
  for (const json& s : run.events("scene"))
    if (s["name"] == scene) return s["t"].get<double>();
  return -1;
}

std::vector<json> dumps(const GameRun& run, const std::string& name) {
  std::vector<json> out;
  for (const json& d : run.events("dump"))
    if (d["name"] == name) out.push_back(d);
  return out;
}

int count(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

}  // namespace recipe_play
