// Cream pressing in "slime stainer", the balloons of the hot-ball scenes and the soap scene's
// final panel, played headless through the runner. Pictures go to screenshots/<scene>/.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/RunGame.h"
#include "../support/TestWorld.h"

using nlohmann::json;
using testing_support::GameRun;
using testing_support::runGame;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// Plays the cream press, balloon, campfire and soap panel scenes through the runner and checks
// their dumps, logs, sounds and scene changes. Most tests run one script and compare dumps in the
// order the script asked for them; some then replay a script just to save pictures at chosen
// moments. Each run starts with an empty store of its own, so nothing saved in one run can affect
// another.
constexpr float kPressToolDownY = 0.4f;  // the press tool's heights: stamped down and lifted
constexpr float kPressToolUpY = 4;

// The temporary store lives until the function returns, by which time the game has finished with
// it.
GameRun playActivity(const std::string& scene, const std::string& script, const std::vector<std::string>& extra = {}) {
  TempDir store;
  std::vector<std::string> args{"--store", (store.path() / "s.sqlite").string(), "--scene", scene};
  args.insert(args.end(), extra.begin(), extra.end());
  return runGame(args, script);
}

bool logged(const GameRun& run, const std::string& text) {
  // Needs the whole text to match, not just a part of it.
  for (const json& l : run.events("log"))
    if (l["text"] == text) return true;
  return false;
}

void picture(const std::string& scene, const std::string& file, const std::string& script, double at) {
  const fs::path dir = fs::path(SLIME_BINARY_DIR) / "screenshots" / scene;
  fs::create_directories(dir);
  const fs::path path = dir / file;
  // Removes the picture of an earlier run first, so that finding the file afterwards proves this
  // run wrote it.
  fs::remove(path);
  const GameRun run = playActivity(scene, script, {"--screenshot", path.string(), "--at", std::to_string(at)});
  EXPECT_EQ(run.status, 0) << file << run.stderrText;
  EXPECT_TRUE(fs::exists(path)) << file;
}

TEST(CreamPressPlay, ATapPutsTheToolAndABlobOnTheSlimeHoldingFlattensItAndTheNextTapPlacesANewOne) {
  const std::string script =
      "frames 2\npressw 0.3 0.6\nframes 20\ndump CreamBlob\nframes 40\nrelease\nframes 1\ndump CreamBlob\n"
      "wait 2.5\ndump Stainer\npressw -0.4 0.5\nframes 2\ndump CreamBlob\nrelease\nframes 2\n";
  const GameRun run = playActivity("slime stainer", script);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  // The dumps come after 20 held frames, one frame after releasing a hold of 60, and two frames
  // into the second press.
  const auto blobs = run.dumpsOf("CreamBlob");
  ASSERT_EQ(blobs.size(), 3u);
  EXPECT_LT(blobs[0]["value"].get<int>(), 100) << "holding presses the blob";
  EXPECT_TRUE(blobs[1]["isCompletePress"].get<bool>()) << "flat after fifty pressed frames";
  const auto tool = run.dumpsOf("Stainer");
  ASSERT_EQ(tool.size(), 1u);
  EXPECT_NEAR(tool[0]["localPosition"][1].get<float>(), 4, 1e-3f) << "lifted away";
  // At 2 a frame, which would take 100 to 0 in fifty frames, two pressed frames leave 96. The old
  // blob was already flat, so a value this high means a new one.
  EXPECT_GE(blobs[2]["value"].get<int>(), 96) << "a new blob, pressed for its first frames";
  bool squished = false;
  // One play on the sound object anywhere in the run is enough; how many there are is left open.
  for (const json& a : run.events("audio")) squished = squished || (a["object"] == "slime_s" && a["op"] == "play");
  EXPECT_TRUE(squished);

  const std::string pressing = "frames 2\npressw 0.3 0.6\nframes 300\n";
  picture("slime stainer", "cream-placed.png", pressing, 0.12);
  picture("slime stainer", "cream-pressed.png", pressing, 0.75);
}

TEST(CreamPressPlay, ThePressButtonStampsTheToolDownWithABlobTheNextTapAndTheAngleButtonsLiftIt) {
  const std::string script =
      "frames 2\ntap PressButton\nwait 0.5\ndump Stainer\ndump CreamPress\n"
      "tap PressButton\nwait 0.5\ndump Stainer\ndump CreamPress\n"
      "tap PressButton\nwait 0.5\ntap BtnAngle1\nwait 0.5\ndump Stainer\n";
  // The button is tapped three times, stamping down, lifting, and stamping down again, so that the
  // angle button has a lowered tool to lift.
  const GameRun run = playActivity("slime stainer", script);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.events("error").empty());
  const auto tool = run.dumpsOf("Stainer");
  const auto presser = run.dumpsOf("CreamPress");
  ASSERT_EQ(tool.size(), 3u);
  ASSERT_EQ(presser.size(), 2u);

  EXPECT_NEAR(tool[0]["localPosition"][1].get<float>(), kPressToolDownY, 1e-3f) << "stamped down";
  // With these two components on, a finger on the screen could still move the stamped tool.
  EXPECT_FALSE(tool[0]["enabled"]["FingerDragTranslate"].get<bool>()) << "the tool stops following the finger";
  EXPECT_FALSE(tool[0]["enabled"]["FingerTap"].get<bool>());
  EXPECT_EQ(presser[0]["blobsUnderTool"], 1) << "a blob is left under it";
  // The flag runs opposite to the tool: false while it is stamped down and true once it is lifted.
  EXPECT_FALSE(presser[0]["isdown"].get<bool>());
  EXPECT_TRUE(presser[0]["play_S"].get<bool>());

  EXPECT_NEAR(tool[1]["localPosition"][1].get<float>(), kPressToolUpY, 1e-3f) << "the second tap lifts it";
  EXPECT_TRUE(presser[1]["isdown"].get<bool>());
  EXPECT_FALSE(presser[1]["play_S"].get<bool>()) << "a lift hushes the squish for good";

  // The dump follows the angle button, not a fourth tap, so the view change alone brought the tool
  // up.
  EXPECT_NEAR(tool[2]["localPosition"][1].get<float>(), kPressToolUpY, 1e-3f) << "changing the view lifts it";

  picture("slime stainer", "cream-stamped.png", "frames 2\ntap PressButton\nwait 1\n", 0.5);
}

TEST(BalloonPlay, AHotBallOnABalloonBurstsItIntoFireAndSmokeAndItFloatsAway) {
  // Both scenes must give the same result, so the scene name is added to each message to tell them
  // apart.
  for (const char* scene : {"HOT BALL", "HOT BALL 1"}) {
    const GameRun run = playActivity(scene, "frames 30\ntap Balloon1\nwait 5\ndump Balloon1\n");
    ASSERT_EQ(run.status, 0) << scene << run.stderrText;
    EXPECT_TRUE(logged(run, "I m down")) << scene;
    const auto balloon = run.dumpsOf("Balloon1");
    ASSERT_EQ(balloon.size(), 1u) << scene;
    EXPECT_FALSE(balloon[0]["enabled"]["SphereCollider"].get<bool>()) << scene;
    EXPECT_NEAR(balloon[0]["localScale"][0].get<float>(), 0, 1e-3f) << scene;
    // False again after the 5 s wait, when the balloon has finished shrinking to nothing and its
    // collider is off.
    EXPECT_FALSE(balloon[0]["isGoDown"].get<bool>()) << scene;
    bool burst = false;
    for (const json& a : run.events("audio")) burst = burst || (a["object"] == "Balloon1" && a["op"] == "play");
    EXPECT_TRUE(burst) << scene;
  }
  const std::string script = "frames 30\ntap Balloon1\nwait 8\n";
  // One script serves all the pictures, which differ only in the moment they are taken: the ball
  // falling, the burst, and the end.
  picture("HOT BALL 1", "balloon-falling-ball.png", script, 1.6);
  picture("HOT BALL 1", "balloon-burst.png", script, 2.6);
  picture("HOT BALL 1", "balloon-down.png", script, 5.5);
  picture("HOT BALL", "balloon-burst.png", script, 2.6);
}

TEST(BalloonPlay, TheRainPutsTheCampfireOutAndThePuddleGrows) {
  const GameRun run = playActivity("HOT BALL 1", "wait 6\ndump RainCloud\ndump Puddle\n");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const auto rain = run.dumpsOf("RainCloud");
  ASSERT_EQ(rain.size(), 1u);
  // The number of hits depends on how many drops land, so it is read from the run and used below
  // instead of a fixed count.
  const int hits = rain[0]["num"];
  EXPECT_GE(hits, 5) << "every flame is hit (more drops land in the tenth of a second before it goes)";
  // Each hit adds 2/140 to the puddle's scale, so 7 hits make 0.1.
  EXPECT_NEAR(run.dumpsOf("Puddle")[0]["localScale"][0].get<float>(), hits / 140.0f * 2, 1e-4f);
  EXPECT_TRUE(run.events("error").empty());
  const GameRun later = playActivity("HOT BALL 1", "wait 6\ndump Flame3\n");
  // An empty list means no object named Flame3 was there to dump after 6 s.
  EXPECT_TRUE(later.dumpsOf("Flame3").empty()) << "the flames are gone";
}

TEST(SoapPanelPlay, EachPanelChoiceLoadsItsSceneAndTheMagnetsAndOutOfRangeChoicesShowNoAdvertisement) {
  struct Case {
    int activity;
    const char* scene;  // "" : stays
    bool mayAdvertise;
  };
  // Covers choices that load a scene, the magnets, and the numbers on either side of the valid
  // range, 0 and 7, which must leave the soap scene in place.
  for (Case c : {Case{1, "slime stainer", true}, Case{5, "HOT BALL 1", true}, Case{6, "magnet and slime", false},
                 Case{0, "", false}, Case{7, "", false}}) {
    const GameRun run = playActivity("Slime making", "frames 2\ncall SoapScene Select_activity " + std::to_string(c.activity) +
                                                 "\nframes 3\n");
    ASSERT_EQ(run.status, 0) << c.activity << run.stderrText;
    std::vector<std::string> scenes;
    for (const json& s : run.events("scene")) scenes.push_back(s["name"]);
    // An empty scene name starts with the terminating zero, so the list then holds just the
    // starting scene.
    const std::vector<std::string> expected =
        *c.scene ? std::vector<std::string>{"Slime making", c.scene} : std::vector<std::string>{"Slime making"};
    EXPECT_EQ(scenes, expected) << c.activity;
    bool ad = false;
    // Banners are left out, because only an advertisement raised by the click matters here.
    for (const json& a : run.events("ad")) ad = ad || a["kind"] != "banner";
    // The check works one way: where an advertisement is allowed, the run passes with or without
    // one.
    if (!c.mayAdvertise) {
      EXPECT_FALSE(ad) << c.activity << ": no click advertisement";
    }
  }
}

}  // namespace
