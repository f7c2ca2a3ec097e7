// The lab played headless through the runner, as a player would: from the activity selection,
// colour choice, the three bags cut and squeezed, the add-on of the choice, Next, an activity.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <nlohmann/json.hpp>

#include "../support/RunGame.h"
#include "../support/TestWorld.h"
#include "LabScripts.h"

using testing_support::GameRun;
using testing_support::runGame;
using testing_support::TempDir;
using namespace lab_scripts;

namespace {

// Each match overwrites the one before, so the latest dump of that name wins: the lab script dumps
// Scene1 seven times and a caller gets the seventh. The result points into run.trace, so it holds
// only while run lives. It is null when nothing matched, which is why callers assert it before
// reading fields.
const nlohmann::json* lastDump(const GameRun& run, const std::string& name) {
  const nlohmann::json* found = nullptr;
  for (auto& line : run.trace)
    if (line.value("ev", "") == "dump" && line.value("name", "") == name) found = &line;
  return found;
}

// Adds one for each event whose key holds exactly value. An event without the key reads as an
// empty string and so is not counted.
int count(const GameRun& run, const std::string& ev, const char* key, const char* value) {
  int n = 0;
  for (auto& e : run.events(ev)) n += e.value(key, "") == value;
  return n;
}

TEST(LabRun, EveryMenuChoicePlaysFromColourChoiceToTheActivities) {
  for (const AddOn& a : kAddOns) {
    // A new store for each choice, so nothing saved by one run reaches the next.
    TempDir dir;
    const std::string store = (dir.path() / "s.sqlite").string();
    const std::string script = toActivities(a) + "tap Stretch\nwait 0.5\n";
    GameRun run = runGame({"--scene", "seletion", "--store", store}, script);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    SCOPED_TRACE("select_val " + std::to_string(a.selectVal));

    std::vector<std::string> scenes;
    for (auto& s : run.events("scene")) scenes.push_back(s["name"]);
    // Also keeps back() below from being called on an empty list.
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes.back(), "slime stretch");
    // Each of the three bags is cut once; the glove of choice 2 has scissors of its own, which
    // makes four.
    EXPECT_EQ(count(run, "sfx", "clip", "Scissors"), a.selectVal == 2 ? 4 : 3);
    // At least one pour sound for each bag; the bound is open because the clip may start more than
    // once in a pour.
    EXPECT_GE(count(run, "sfx", "clip", "Water"), 3);

    // The two flags are gathered separately over all ad events, so the order of the interstitial
    // and the banner does not matter.
    bool admob = false, bannerTop = false;
    for (auto& e : run.events("ad")) {
      admob = admob || (e["kind"] == "interstitial" && e["network"] == "AdMob" && e["op"] == "show");
      bannerTop = bannerTop || (e["kind"] == "banner" && e["op"] == "show" && e.value("top", false));
    }
    EXPECT_TRUE(admob && bannerTop);

    // The script's last Scene1 dump comes just before it taps Next, so these are the values of a
    // finished lab.
    const nlohmann::json* done = lastDump(run, "Scene1");
    ASSERT_TRUE(done);
    const auto& lab = (*done)["lab"];
    EXPECT_EQ(lab["clrVal"], 3);
    EXPECT_FALSE(lab["doWater"].get<bool>() || lab["doGlue"].get<bool>() || lab["doClr"].get<bool>());
    EXPECT_EQ(lab["countItems"], a.countItems);
    // The magnetic choice has an empty flag name. Looking that up in a const json object without
    // such a key is undefined, so the check is skipped.
    if (*a.flag) {
      EXPECT_FALSE(lab[a.flag].get<bool>());
    }
    // Beads are counted in balonVal, so it may be above zero for the balloon choice and must stay
    // zero for the other four.
    EXPECT_EQ(lab["balonVal"].get<int>() > 0, a.selectVal == 3);
    ASSERT_TRUE(lastDump(run, "slime strip"));
    EXPECT_TRUE((*lastDump(run, "slime strip"))["painted"].get<bool>()) << "painted under the finger";
    ASSERT_TRUE(lastDump(run, "panel2"));
    EXPECT_TRUE((*lastDump(run, "panel2"))["active"].get<bool>());
  }
}

TEST(LabRun, BackFromAnActivityOpensTheLabOnItsActivitiesWithTheColourKept) {
  TempDir dir;
  // Entry 1 is the paste choice, so doPaste is the add-on flag this run clears and then expects
  // set again. The dumps come after Back, so they describe the second visit to the lab.
  const std::string script = toActivities(kAddOns[1]) + "tap Rope\nwait 6\ntap Back\nwait 1\n" +
                             "dump Scene1\ndump panel1\ndump panel2\n";
  GameRun run = runGame({"--scene", "seletion", "--store", (dir.path() / "s.sqlite").string()}, script);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  std::vector<std::string> scenes;
  for (auto& s : run.events("scene")) scenes.push_back(s["name"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"seletion", "scene_1", "rope", "scene_1"}));
  bool ropeStored = false;
  // One matching write is enough, wherever it falls among the store events.
  for (auto& e : run.events("store")) ropeStored = ropeStored || (e["key"] == "rope" && e["value"] == 1);
  EXPECT_TRUE(ropeStored) << "the rope unlocks for good once its video is watched";
  const auto& lab = (*lastDump(run, "Scene1"))["lab"];
  EXPECT_EQ(lab["clrVal"], 3);
  // True means still to be done: the first visit cleared these flags, and coming back sets them
  // again while clrVal stays 3.
  EXPECT_TRUE(lab["doWater"].get<bool>() && lab["doGlue"].get<bool>() && lab["doClr"].get<bool>() &&
              lab["doPaste"].get<bool>());
  EXPECT_EQ(lab["countItems"], 0);
  EXPECT_FALSE((*lastDump(run, "panel1"))["active"].get<bool>());
  EXPECT_TRUE((*lastDump(run, "panel2"))["active"].get<bool>());
}

TEST(ColoringRun, PaintSaveThePictureAndGoBack) {
  TempDir dir;
  const std::string script =
      "frames 2\ntap Paint\nwait 6\ntap BrushGrape\npressw 0 0\nframes 2\nmovew 0.8 0.3\nframes 2\nrelease\n"
      "frames 2\ntap Camera\nwait 0.5\ntap Back\nwait 0.5\n";
  GameRun run = runGame({"--scene", "seletion", "--store", (dir.path() / "s.sqlite").string()}, script);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  std::vector<std::string> scenes;
  for (auto& s : run.events("scene")) scenes.push_back(s["name"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"seletion", "SlimeColoring", "seletion"}));
  const auto saved = run.events("saved");
  // Exactly one picture for one tap on Camera; the assert also guards saved[0] below.
  ASSERT_EQ(saved.size(), 1u);
  const std::filesystem::path picture = saved[0]["path"].get<std::string>();
  EXPECT_EQ(picture.parent_path(), dir.path()) << "headless runs save next to the store";
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
