// "Slime making" played headless as a player would, from the title screens to the final panel:
// crunch every corn piece, pipe round the ring of targets, sweep over the borax, hold to mix,
// choose a soap, a colour and a knife, cut three rows of slices, sweep over the chips and the
// rolls, hold to mix the soap in, and pick the first activity. The trace is checked at each
// stage's end; pictures of every stage are left in screenshots/Slime making/.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/RunGame.h"
#include "../support/TestWorld.h"

using nlohmann::json;
using testing_support::GameRun;
using testing_support::runGame;
using testing_support::TempDir;

namespace {

// Where the scene puts things (scripts/gen-slime-making prints the knife's path).
constexpr double kBowlX = 3.46, kBowlZ = -1.6, kRingRadius = 2.7, kBagHeight = 5;
// The knife's ends are kept as text because they are pasted unchanged into press3 and move3
// commands as x, y and z.
constexpr const char* kKnifeStart = "8.213 0.428 -15.479";
constexpr const char* kKnifeEnd = "13.156 0.551 -14.754";

// The waits leave time for each screen to be ready before the next command. The last call picks
// the entry that opens the scene played here.
std::string toTheScene() {
  return "wait 4.2\ntap LetsPlay\nwait 3.5\ntap Play\nwait 0.5\ncall selection_scripts select_val 10\nwait 6\n";
}

// Builds the whole play as one command script. The stages must stay in this order, and the waits
// between them let one stage's movements finish before the next one needs its objects.
std::string playScript() {
  std::ostringstream s;
  s << "frames 2\n";
  // Object names carry two digits, so numbers below 10 get a leading zero: Corn01 up to Corn80.
  for (int i = 1; i <= 80; ++i) s << "tap Corn" << (i < 10 ? "0" : "") << i << "\n";
  s << "wait 1.5\n";
  // Piping: the bag follows the finger over the bowl, round the ring of targets.
  s << "press3 " << kBowlX << " " << kBagHeight << " " << kBowlZ << "\nframes 2\n";
  // Each step turns 9 degrees clockwise from the ring's far side, so 40 steps close the circle and
  // the last two overlap its start by 18 degrees. At k = 10 the angle is 0 and the bag is at x =
  // 6.16, z = -1.6.
  for (int k = 0; k <= 42; ++k) {
    const double a = (90 - k * 9) * M_PI / 180;
    s << "move3 " << kBowlX + kRingRadius * std::cos(a) << " " << kBagHeight << " " << kBowlZ + kRingRadius * std::sin(a)
      << (k == 0 ? " 0.3\n" : " 0.1\n");
  }
  // After the release the pointer is moved far to the left, so that it does not rest over the bowl
  // when the borax stage begins.
  s << "release\nmove3 -20 0 -1.6\nwait 1.5\n";
  for (int i = 1; i <= 48; ++i) s << "hover Borax" << (i < 10 ? "0" : "") << i << "\nframes 1\n";
  // The hold lasts 260 frames, a little over four seconds. The layer is dumped before the release
  // because the dent is to be measured while the finger is still down.
  s << "wait 1.2\npress3 " << kBowlX << " 1.2 " << kBowlZ << "\nframes 260\ndump WaterLayer\nrelease\nwait 2.5\n";
  s << "tap SoapChoice1\ntap SoapNext\ntap ColourChoice3\ntap ColorNext\ntap KnifeChoice1\nwait 0.5\n";
  // The same stroke serves all three rows, since each finished row brings the next one under the
  // knife and puts the knife back at its start.
  for (int row = 0; row < 3; ++row)
    s << "press3 " << kKnifeStart << "\nframes 2\nmove3 " << kKnifeEnd << " 1.5\nrelease\nwait 1.2\n";
  s << "wait 2.5\n";
  for (int i = 1; i <= 27; ++i) s << "hover Chip" << (i < 10 ? "0" : "") << i << "\nframes 2\n";
  s << "wait 3\n";
  for (int i = 1; i <= 7; ++i) s << "hover Roll" << i << "\nframes 2\n";
  s << "wait 0.5\npress3 " << kBowlX << " 1.2 " << kBowlZ << "\nframes 260\nrelease\nwait 1\n";
  // The dump has to come before the tap, because choosing the activity leaves this scene and its
  // controller behind.
  s << "dump SoapScene\ntap Activity1\nwait 0.5\n";
  return s.str();
}

std::vector<std::string> logTexts(const GameRun& run) {
  std::vector<std::string> out;
  for (const json& l : run.events("log")) out.push_back(l["text"]);
  return out;
}

// The whole text has to match, so "Done" does not also count "Chips Done" or "soap roll Done".
int countOf(const std::vector<std::string>& texts, const std::string& text) {
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// Frame of the first log line with this text, or -1.
int frameOf(const GameRun& run, const std::string& text) {
  for (const json& l : run.events("log"))
    if (l["text"] == text) return l["frame"];
  return -1;
}

// Works as frameOf does but gives seconds, which the pictures use to place themselves around a
// stage's end. A missing text gives -1.
double timeOf(const GameRun& run, const std::string& text) {
  for (const json& l : run.events("log"))
    if (l["text"] == text) return l["t"];
  return -1;
}

// A clip that was not played has no entry, so callers ask count() before at(), which would throw.
std::map<std::string, int> oneShots(const GameRun& run) {
  std::map<std::string, int> out;
  for (const json& s : run.events("sfx"))
    if (s["op"] == "oneshot") ++out[s["clip"].get<std::string>()];
  return out;
}

// One playthrough is shared by every test in the suite, because playing it takes long. The tests
// only read the result, so their order does not matter.
class SlimeMakingPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The directory must exist before the run, which is given a store path inside it.
    store_ = new TempDir();
    run_ = new GameRun(runGame({"--store", (store_->path() / "s.sqlite").string()}, toTheScene() + playScript()));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete store_;
  }
  static TempDir* store_;
  static GameRun* run_;
};
TempDir* SlimeMakingPlay::store_ = nullptr;
GameRun* SlimeMakingPlay::run_ = nullptr;

TEST_F(SlimeMakingPlay, EveryStageEndsInOrderAndTheFinalPanelLeadsOn) {
  const GameRun& run = *run_;
  ASSERT_EQ(run.status, 0) << run.stderrText;
  std::vector<std::string> scenes;
  for (const json& s : run.events("scene")) scenes.push_back(s["name"]);
  // Stops here with fewer than two scenes, since size() - 2 is unsigned and would wrap round to a
  // huge index below.
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[scenes.size() - 2], "Slime making");
  EXPECT_EQ(scenes.back(), "slime stainer") << "the first activity of the panel";

  const std::vector<std::string> texts = logTexts(run);
  const std::vector<std::string> stageEnds{"Done", "StopCreaming", "Off Piping Bag", "FinishThat Part",
                                           "Change Position REquest", "soap Cutted", "Chips Done", "soap roll Done"};
  int last = -1;
  // Compares the first appearance of each line. Equal frames are allowed, because two stages may
  // end on the same frame.
  for (const std::string& end : stageEnds) {
    const int frame = frameOf(run, end);
    ASSERT_GE(frame, 0) << end << " never came";
    EXPECT_GE(frame, last) << end << " came out of order";
    last = frame;
  }
  EXPECT_EQ(countOf(texts, "Done"), 1) << "the corn is hidden once it is done";
  EXPECT_EQ(countOf(texts, "Change Position REquest"), 2) << "two rows bring the next one under the knife";
  EXPECT_EQ(countOf(texts, "soap Cutted"), 1);
  EXPECT_EQ(countOf(texts, "Break"), 12) << "three rows of four slices";

  // The script dumps WaterLayer first and SoapScene last, so the last dump is the controller's.
  const json panelDump = run.events("dump").back();
  EXPECT_FALSE(panelDump["isMixingSoapLayer"].get<bool>());
  EXPECT_EQ(panelDump["CountBreakItem"], 48);
  // The script sweeps over 27 chips and 7 rolls, yet the counters stop at 26 and 6: the last of
  // each ends its stage without being counted.
  EXPECT_EQ(panelDump["breakChipsNumber"], 26);
  EXPECT_EQ(panelDump["breakRollsNumber"], 6);
  EXPECT_GE(panelDump["scalingValue"].get<float>(), 100.0f);
}

TEST_F(SlimeMakingPlay, CrunchesCutsAndDropsSoundButTheLastChipAndRollBreakSilently) {
  const auto shots = oneShots(*run_);
  // The chip and roll sounds match the counters, one fewer than the pieces swept over, while corn
  // and slices sound for every piece.
  const std::map<std::string, int> expected{{"CornCrunch", 80}, {"SoapCut", 12}, {"ChipsCrunch", 26}, {"RollCrunch", 6}};
  for (const auto& [clip, count] : expected) EXPECT_EQ(shots.count(clip) ? shots.at(clip) : 0, count) << clip;
  EXPECT_GE(shots.count("BoraxDrop") ? shots.at("BoraxDrop") : 0, 48) << "every borax piece sounds as it drops";

  // The 48th borax piece ends the stage on its own frame and still sounds.
  const int finish = frameOf(*run_, "FinishThat Part");
  // The borax count is logged as a bare number, so the text "48" marks the frame on which the last
  // piece was counted.
  ASSERT_EQ(frameOf(*run_, "48"), finish);
  bool soundedThen = false;
  for (const json& s : run_->events("sfx")) soundedThen = soundedThen || (s["frame"] == finish && s["clip"] == "BoraxDrop");
  EXPECT_TRUE(soundedThen);
}

TEST_F(SlimeMakingPlay, TheHeldFingerDentsTheWaterLayerWhileMixing) {
  json water;
  // Keeps the last matching dump, and water stays null if there is none, which the next check
  // catches before any field is read.
  for (const json& d : run_->events("dump"))
    if (d["name"] == "WaterLayer") water = d;
  ASSERT_FALSE(water.is_null());
  EXPECT_TRUE(water["enabled"]["MeshDeformer"].get<bool>());
  EXPECT_GT(water["deformation"].get<float>(), 0.02f) << "the finger under the mixing presses the water body";
}

TEST_F(SlimeMakingPlay, BannerLeavesForTheSoapAndComesBackOnTopForTheRolls) {
  const GameRun& run = *run_;
  // These two frames split the run: the banner has to hide between them, and to show at the top
  // after the second.
  const int soapChoice = frameOf(run, "FinishThat Part");
  const int chipsDone = frameOf(run, "Chips Done");
  bool hiddenForSoap = false, shownOnTop = false, skippedAd = false;
  for (const json& a : run.events("ad")) {
    // An advertisement of any other kind counts only after the rolls are done, so one shown
    // earlier on the way cannot satisfy the check.
    if (a["kind"] != "banner" && a["frame"].get<int>() > frameOf(run, "soap roll Done")) skippedAd = true;
    if (a["kind"] != "banner") continue;
    if (a["op"] == "hide" && a["frame"].get<int>() > soapChoice && a["frame"].get<int>() < chipsDone) hiddenForSoap = true;
    if (a["op"] == "show" && a.value("top", false) && a["frame"].get<int>() > chipsDone) shownOnTop = true;
  }
  EXPECT_TRUE(hiddenForSoap);
  EXPECT_TRUE(shownOnTop);
  EXPECT_TRUE(skippedAd) << "the panel's choice goes through the click advertisement";
}

TEST_F(SlimeMakingPlay, PicturesOfEveryStage) {
  const GameRun& run = *run_;
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(SLIME_BINARY_DIR) / "screenshots" / "Slime making";
  fs::create_directories(dir);
  // The time is in seconds on the same clock as the log lines, so it can be worked out from a
  // stage's end.
  struct Shot {
    const char* file;
    double at;
  };
  // The times come from the shared run and are used in fresh replays of the same script, so the
  // pictures are right only while both runs keep the same timing. A change in a stage's length
  // moves its pictures along with it.
  const double corn = timeOf(run, "Done"), piped = timeOf(run, "Off Piping Bag"), borax = timeOf(run, "FinishThat Part");
  const double cut = timeOf(run, "soap Cutted"), chips = timeOf(run, "Chips Done"), rolls = timeOf(run, "soap roll Done");
  const std::vector<Shot> shots{{"1-corn.png", corn - 1.3},        {"2-piping.png", piped - 1.5},
                                {"3-borax.png", borax - 0.3},      {"4-mixing.png", borax + 2.5},
                                {"5-soap.png", cut - 3.3},         {"6-cutting.png", cut - 0.6},
                                {"7-chips.png", chips - 0.2},      {"8-rolls.png", rolls - 0.05},
                                {"9-soap-mixing.png", rolls + 2.2}, {"10-panel.png", rolls + 5.4}};
  for (const Shot& shot : shots) {
    // A new store for each picture makes the replay begin from the same empty state as the shared
    // run.
    TempDir store;
    const fs::path file = dir / shot.file;
    // An old picture is removed first; otherwise the existence check could pass on a file left by
    // an earlier run.
    fs::remove(file);
    const GameRun pic = runGame({"--store", (store.path() / "s.sqlite").string(), "--screenshot", file.string(),
                                 "--at", std::to_string(shot.at)},
                                toTheScene() + playScript());
    EXPECT_EQ(pic.status, 0) << shot.file << pic.stderrText;
    EXPECT_TRUE(fs::exists(file)) << shot.file;
  }
}

// The soap view on every screen shape: the bars are tapped and the knife, dragged by the finger
// along the board, cuts all three rows (a narrower or wider screen changes where the finger
// meets the knife's plane): one stroke a row. The corn stage is ended first, as play would: its
// ray takes any piece it meets.
TEST(SlimeMakingShapes, TheKnifeCutsEveryRowOnEveryScreenShape) {
  struct Shape {
    const char* name;
    int width, height;
  };
  for (const Shape s : {Shape{"4:3", 1024, 768}, Shape{"16:9", 1280, 720}, Shape{"21:9", 1680, 720},
                        Shape{"9:16 portrait", 720, 1280}}) {
    SCOPED_TRACE(s.name);
    std::ostringstream script;
    // Starts directly in the scene and calls the controller for the soap view, skipping piping,
    // borax and mixing, which do not bear on the knife.
    script << "frames 2\ncall SoapScene CornComplete\nframes 2\ncall SoapScene ChangeForSoap\nwait 2.5\n"
           << "tap SoapChoice1\ntap SoapNext\ntap ColourChoice3\ntap ColorNext\ntap KnifeChoice1\nwait 0.5\n";
    for (int row = 0; row < 3; ++row)
      script << "press3 " << kKnifeStart << "\nframes 2\nmove3 " << kKnifeEnd << " 1.5\nrelease\nwait 1.2\n";
    const GameRun run =
        runGame({"--scene", "Slime making", "--screen", std::to_string(s.width), std::to_string(s.height)}, script.str());
    // A failure here leaves the whole test, so the remaining shapes are not tried. The other
    // checks let the loop go on.
    ASSERT_EQ(run.status, 0) << run.stderrText;
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(run.events("error").empty()) << run.events("error").front().dump();
    const std::vector<std::string> texts = logTexts(run);
    EXPECT_EQ(countOf(texts, "Change Position REquest"), 2);
    // At least one, not exactly one: each slice cut after the last row's threshold logs the line
    // again.
    EXPECT_GE(countOf(texts, "soap Cutted"), 1) << "every row cut";
  }
}

}  // namespace
