// The slime kitchen played through the game executable as a player would: every station in turn,
// from the first ingredient to the last bite, pictures of each station, and a scene whose
// configuration misses a reference.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/LogCapture.h"
#include "../support/RunGame.h"
#include "../support/TestWorld.h"
#include "kitchen/MixingItems.h"
#include "platform/gpu/Image.h"
#include "platform/input/Input.h"

using testing_support::runGame;

namespace {

namespace fs = std::filesystem;

// Reads the script from the source tree on every call, so an edit to it counts without a rebuild.
// A file that can't be opened gives an empty string here, and the run then has only the lines its
// test adds.
std::string playScript() {
  std::ifstream in(fs::path(SLIME_SOURCE_DIR) / "tests/kitchen/scripts/play_kitchen.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps the order of the log and any repeats, and cuts the prefix off: "kitchen prop: Mold" with
// the prefix "kitchen prop: " gives "Mold". A log line without a text counts as empty.
std::vector<std::string> loggedAfter(const testing_support::GameRun& run, const std::string& prefix) {
  std::vector<std::string> said;
  for (const auto& line : run.events("log")) {
    const std::string text = line.value("text", "");
    // With 0 as its start, rfind can match only at the very beginning, so a line that merely
    // contains the prefix is passed over.
    if (text.rfind(prefix, 0) == 0) said.push_back(text.substr(prefix.size()));
  }
  return said;
}

std::vector<std::string> stationsReached(const testing_support::GameRun& run) {
  return loggedAfter(run, "kitchen station: ");
}

// Compares the whole text and takes the first line that matches. A result of -1 means that no such
// line was logged, or that it carried no time.
double timeOf(const testing_support::GameRun& run, const std::string& logText) {
  for (const auto& line : run.events("log"))
    if (line.value("text", "") == logText) return line.value("t", -1.0);
  return -1;
}

// The last dump of a name wins, so an object dumped twice is seen in its later state. For a name
// never dumped the result is a null json: indexing it gives null again, and value() throws.
nlohmann::json dumpOf(const testing_support::GameRun& run, const std::string& name) {
  nlohmann::json last;
  for (const auto& d : run.events("dump"))
    if (d.value("name", "") == name) last = d;
  return last;
}

TEST(SlimeKitchenRun, APlayerGoesFromTheFirstIngredientToTheLastBite) {
  std::string script = playScript();
  // The dumps go after the whole play script, so they show each object as the play left it. They
  // must also come before the tap on Restart, which loads the scene afresh.
  for (const char* name : {"MilkJug", "SyrupJug", "PowderBowl", "Shaker", "ButterTray", "TapTray", "Kitchen",
                           "CreamPainter", "CreamSurface", "Restart", "BowlSlime"})
    script += std::string("dump ") + name + "\n";
  script += "tap Restart\nframes 3\n";
  const auto run = runGame({"--scene", "Slime kitchen"}, script);
  // Stops the test here, since without a finished run the checks below would only fail for want of
  // events.
  ASSERT_EQ(run.status, 0) << run.stderrText;
  // One comparison of the whole list covers the order, a station left out and a station entered
  // twice.
  EXPECT_EQ(stationsReached(run), (std::vector<std::string>{"Eggs", "Mixing", "Molds", "Props", "Decorating", "Eating"}));
  for (const char* name : {"MilkJug", "SyrupJug", "PowderBowl", "Shaker", "ButterTray", "TapTray"}) {
    const auto d = dumpOf(run, name);
    EXPECT_TRUE(d.value("outOfView", false)) << name << " has left after its activity";
    EXPECT_GT(d["localPosition"][0].get<float>(), 3.6f) << name << " left to the right";
  }
  EXPECT_EQ(dumpOf(run, "Kitchen")["station"], "Eating");
  EXPECT_FLOAT_EQ(dumpOf(run, "Kitchen")["slimeShare"].get<float>(), 1.0f) << "stirred all the way";
  EXPECT_GE(dumpOf(run, "CreamPainter")["maskNum"].get<int>(), 6);
  EXPECT_GT(dumpOf(run, "CreamPainter")["stamps"].get<int>(), 40);
  EXPECT_EQ(dumpOf(run, "CreamSurface")["bites"], 3);
  EXPECT_TRUE(dumpOf(run, "Restart")["active"].get<bool>());
  for (const auto& line : run.events("log")) EXPECT_NE(line.value("level", ""), "error") << line.dump();
  const auto scenes = run.events("scene");
  // The scene the run starts in is the first event and the restart the second. The count must hold
  // before scenes[1] is read.
  ASSERT_EQ(scenes.size(), 2u) << "the restart button plays it again";
  EXPECT_EQ(scenes[1]["name"], "Slime kitchen");
}

// The prop station of the same play-through: each prop in its turn, and what it left behind.
TEST(SlimeKitchenRun, ThePropStationUsesEveryPropInTurn) {
  std::string script = playScript();
  for (const char* name : {"Props", "Mold", "MShadow", "Spray", "Sprinkles", "Dough", "Cookie", "TrayCream", "PipingBag"})
    script += std::string("dump ") + name + "\n";
  const auto run = runGame({"--scene", "Slime kitchen"}, script);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  // "Done" is logged like a prop but closes the list, so five props are used and six lines
  // expected.
  EXPECT_EQ(loggedAfter(run, "kitchen prop: "),
            (std::vector<std::string>{"Mold", "Spray", "Roller", "Cutter", "PipingBag", "Done"}));
  EXPECT_EQ(dumpOf(run, "Props")["step"], "Done");
  // The small margin lets both lines carry the same time, as when one step logs both. Done even
  // one frame later than Decorating would fail.
  EXPECT_LT(timeOf(run, "kitchen prop: Done"), timeOf(run, "kitchen station: Decorating") + 1e-6)
      << "the cream painting comes after the cookie";
  EXPECT_FALSE(dumpOf(run, "MShadow")["enabled"]["SpriteRenderer"].get<bool>()) << "the mold was placed, not returned";
  EXPECT_FLOAT_EQ(dumpOf(run, "Sprinkles")["color"][3].get<float>(), 1.0f) << "sprayed to full glitter";
  EXPECT_NEAR(dumpOf(run, "Spray")["euler"][2].get<float>(), 0, 1e-3) << "tipped to spray, upright again after";
  const auto rolled = dumpOf(run, "Dough")["animator"];
  EXPECT_EQ(rolled["state"], "Dough");
  // A normalized time of 1 is one full play of the clip, so the dough has been rolled all the way.
  EXPECT_GE(rolled["normalizedTime"].get<float>(), 1.0f);
  EXPECT_GE(dumpOf(run, "TrayCream")["localScale"][0].get<float>(), 1.0f);
  // A component that is switched off is still listed, with false, as the mold's shadow shows
  // above. A missing key therefore means that the component itself is gone.
  EXPECT_FALSE(dumpOf(run, "PipingBag")["enabled"].contains("Drag")) << "the full tray ends the bag's drag";
  // The spray's sound plays only while the can is held over the dough's turn.
  const double sprayTurn = timeOf(run, "kitchen prop: Spray"), rollerTurn = timeOf(run, "kitchen prop: Roller");
  std::vector<std::string> spraySound;
  for (const auto& e : run.events("audio"))
    if (e.value("clip", "") == "Spray") {
      // The sound must begin strictly after the spray's turn is called, while its stop may fall at
      // the very moment the roller is called.
      EXPECT_GT(e["t"].get<double>(), sprayTurn);
      EXPECT_LE(e["t"].get<double>(), rollerTurn + 1e-6);
      spraySound.push_back(e.value("op", ""));
    }
  EXPECT_EQ(spraySound, (std::vector<std::string>{"play", "stop"}));
  // Each prop's work is heard as it is put away and the next one is called.
  std::vector<double> sparkles;
  for (const auto& e : run.events("sfx"))
    if (e.value("clip", "") == "Sparkle") sparkles.push_back(e["t"].get<double>());
  // Mold is left out because it is the first prop called: nothing has been put away before it.
  for (const char* turn : {"Spray", "Roller", "Cutter", "PipingBag", "Done"}) {
    const double at = timeOf(run, std::string("kitchen prop: ") + turn);
    // The margin is far below the length of a frame, so the sparkle has to share the time of the
    // call. Sparkles at other times are allowed.
    EXPECT_TRUE(std::any_of(sparkles.begin(), sparkles.end(), [at](double t) { return std::abs(t - at) < 1e-6; }))
        << turn;
  }
  for (const auto& line : run.events("log")) EXPECT_NE(line.value("level", ""), "error") << line.dump();
}

TEST(SlimeKitchenRun, TheSelectionLeadsInAndBackAndHomeLeadOut) {
  // `scenes` includes the scene the run starts in, because its load is an event too.
  struct Case { const char* start; const char* script; std::vector<std::string> scenes; };
  for (const Case& c : {Case{"seletion", "frames 2\ntap Kitchen\nwait 1.5\ntap Back\nframes 3\n",
                             {"seletion", "Slime kitchen", "seletion"}},
                        Case{"Slime kitchen", "wait 12\ntap Home\nframes 3\n", {"Slime kitchen", "MainMenuSlim"}}}) {
    const auto run = runGame({"--scene", c.start}, c.script);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    std::vector<std::string> seen;
    for (const auto& e : run.events("scene")) seen.push_back(e["name"]);
    // Comparing whole lists also catches a scene that is loaded twice.
    EXPECT_EQ(seen, c.scenes) << c.start;
  }
}

// Every picture takes a run of its own that plays the script from the start and is captured at its
// time, so this test starts the game once per shot.
TEST(SlimeKitchenRun, LeavesAPictureOfEveryStation) {
  const fs::path dir = fs::path(SLIME_BINARY_DIR) / "screenshots" / "Slime kitchen";
  fs::create_directories(dir);
  struct Shot { const char* name; double at; };
  // The times follow the pace of play_kitchen.txt. When a step there gets longer or shorter, the
  // later pictures keep their names but show another moment, so the two must be changed together.
  for (Shot s : {Shot{"01-ingredients", 2.2}, Shot{"02-milk-pour", 4.4}, Shot{"03-syrup-jug", 11},
                 Shot{"04-powder", 17.5}, Shot{"05-shaker", 24.2}, Shot{"06-butter-tray", 29.8},
                 Shot{"07-butter-taps", 35.6}, Shot{"08-egg-crack", 40.1}, Shot{"09-mixer", 48},
                 Shot{"10-spoon-stir", 54.5}, Shot{"11-mold-fill", 57.5}, Shot{"12-mold-shake", 63},
                 Shot{"13-full-spoon", 70}, Shot{"14-prop-mold", 81.7}, Shot{"15-prop-spray", 84.8},
                 Shot{"16-prop-roller", 88.3}, Shot{"17-prop-cutter", 92.2}, Shot{"18-prop-piping-bag", 95},
                 Shot{"19-cream", 98.6}, Shot{"20-bites", 104.5}}) {
    const fs::path png = dir / (std::string(s.name) + ".png");
    // Without this, a run that writes no picture would pass on the one left by an earlier run.
    fs::remove(png);
    const auto run = runGame({"--scene", "Slime kitchen", "--screenshot", png.string(), "--at", std::to_string(s.at)},
                             playScript());
    ASSERT_EQ(run.status, 0) << s.name << ": " << run.stderrText;
    platform::RenderStatus status;
    const platform::Image picture = platform::Image::loadPng(png.string(), status);
    // The width is all that is checked; what the picture shows is left to whoever looks at it.
    EXPECT_EQ(picture.width(), 1280) << s.name;
  }
}

class KitchenSceneCheck : public testing_support::WorldTest {};

TEST_F(KitchenSceneCheck, AFlagWithoutItsReferenceIsReportedOnceAtLoadAndTheStepIsSkipped) {
  // Two flags are set without their Shadow and ChangeImage, and the Butter tray has no
  // bowlForParent, which makes the three errors expected below. The jug starts at x 3, outside its
  // drop area of -2 to 2, and that is also the place it goes back to.
  useScenes({{"Broken", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
      {"name": "Jug", "transform": {"position": [3, 0, 0]}, "components": [{"type": "BoxCollider"}, {"type": "SpriteRenderer"},
        {"type": "MixingItems", "ItemsType": "Butter", "isObjectHaveShadow": true, "isChangeObjectImage": true,
         "onCompleteCall": "none", "XArea": [-2, 2], "YArea": [-1, 1], "ItemOldPosToGoBack": [3, 0, 0]}]}]})"}});
  // Has to exist before the scene is loaded, because the errors are reported during the load.
  testing_support::LogCapture log;
  platform::SceneManager::loadScene("Broken");
  frames(2);
  const auto errors = log.texts(platform::LogLevel::Error);
  // Must stop the test on a wrong count, as the lines below index the first three errors. The
  // message looks at errors[0] only if there is one.
  ASSERT_EQ(errors.size(), 3u) << (errors.empty() ? "" : errors[0]);
  for (const auto& e : errors) EXPECT_NE(e.find("MixingItems on \"Jug\""), std::string::npos) << e;
  EXPECT_NE(errors[0].find("Shadow"), std::string::npos);
  EXPECT_NE(errors[1].find("ChangeImage"), std::string::npos);
  EXPECT_NE(errors[2].find("bowlForParent"), std::string::npos);
  auto* jug = world->find("Jug")->getComponent<MixingItems>();
  for (int i = 0; i < 2; ++i) {  // picked up and dropped outside twice: no crash, no new report
    jug->onPointerDown();
    jug->onPointerUp();
    // Half a second at 60 frames a second, time for the jug to get home before it is picked up
    // again.
    frames(30);
  }
  EXPECT_EQ(log.texts(platform::LogLevel::Error).size(), 3u);
  EXPECT_NEAR(jug->transform().position().x, 3, 1e-3f);
  // The origin lies within both areas, -2 to 2 across and -1 to 1 up, so the release counts as a
  // drop in the bowl.
  jug->transform().setPosition({0, 0, 0});  // dropped in: the tray empties without a bowl and completes
  jug->onPointerUp();
  // 220 frames, about 3.7 seconds, to cover the emptying and the way back to x 3.
  frames(3 * 60 + 40);
  EXPECT_TRUE(jug->oneTimeonly);
  EXPECT_NEAR(jug->transform().position().x, 3, 1e-3f);
}

}  // namespace
