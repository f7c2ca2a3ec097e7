/*
 * Runs the game on a small set of scenes and checks its exit status, standard error and trace. A
 * scene file that cannot be read ends the run with status 2, whereas a bad script line is reported
 * in the trace and the run carries on. The fixture writes one good scene and two faulty ones, and
 * the tests choose a faulty one with --scene; otherwise the first in the build list loads.
 */
#include <gtest/gtest.h>

#include "../support/RunGame.h"
#include "../support/TestWorld.h"

using testing_support::runGame;
using testing_support::TempDir;

namespace {

class Runner : public ::testing::Test {
 protected:
  Runner() {
    assets.write("scenes/build.json", R"({"scenes": ["Start", "Broken", "Unknown"]})");
    assets.write("scenes/Start.json", R"({"objects": [{"name": "Counter", "components": [
      {"type": "DemoCounter", "label": "c", "interval": 0.25, "ticksBeforeNext": 1}]}]})");
    // The comma missing after "A" is deliberate. The escaped line breaks put it on the second
    // line, which the expected "Broken.json:2:" relies on.
    assets.write("scenes/Broken.json", "{\"objects\": [\n  {\"name\": \"A\" \"oops\": 1}\n]}");
    // Valid JSON with a field that DemoCounter does not know; the misspelling must match the path
    // expected in the error.
    assets.write("scenes/Unknown.json", R"({"objects": [{"name": "A", "components": [{"type": "DemoCounter", "speeed": 1}]}]})");
  }
  std::vector<std::string> with(std::vector<std::string> extra) {
    extra.insert(extra.begin(), {"--assets", assets.path().string()});
    return extra;
  }
  TempDir assets;
};

TEST_F(Runner, FirstFramesWriteTheSceneLineOfBuildIndexZero) {
  auto run = runGame(with({}), "frames 2\ndump Counter\n");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  auto scenes = run.events("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "Start");
  EXPECT_EQ(scenes[0]["index"], 0);
  EXPECT_EQ(scenes[0]["frame"], 1);
  EXPECT_EQ(run.events("dump").at(0)["frame"], 3);  // the first scene's frame plus two
}

TEST_F(Runner, BadSceneFilesExitWithStatusTwoAndOneErrorNamingFileAndPlace) {
  struct Case {
    const char* scene;
    const char* place;
  };
  for (Case c : {Case{"Broken", "Broken.json:2:"}, Case{"Unknown", "Unknown.json: at /objects/0/components/0/speeed"}}) {
    auto run = runGame(with({"--scene", c.scene}), "frames 2\n");
    EXPECT_EQ(run.status, 2) << c.scene;
    EXPECT_NE(run.stderrText.find(c.place), std::string::npos) << run.stderrText;
    size_t errors = 0;
    // Counts the error marks, so a second message about the same fault would fail the test even
    // though the right place was named.
    for (size_t p = run.stderrText.find("[error]"); p != std::string::npos; p = run.stderrText.find("[error]", p + 1)) ++errors;
    EXPECT_EQ(errors, 1u) << run.stderrText;
  }
}

TEST_F(Runner, BadScriptLinesAndUnknownObjectsAreErrorLinesAndTheRunGoesOn) {
  auto run = runGame(with({}), "frames 1\nfly away\ncall Nobody Ping\ncall Counter Nothing\nframes x\ncall Counter PingWith hi\nframes 1\n");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  auto errors = run.events("error");
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0]["line"], 2);
  EXPECT_EQ(errors[3]["line"], 5);
  bool pinged = false;
  for (auto& l : run.events("log")) pinged = pinged || l["text"] == "c got hi";
  EXPECT_TRUE(pinged);
}

TEST_F(Runner, DumpAndTimeLimitAndTouchPhases) {
  // The script asks for a 5 s wait under a limit of 1 s, so the last trace line tells whether the
  // limit cut the wait short.
  auto run = runGame(with({"--seconds", "1"}), "dump Counter\ntouch 3 began 10 20\nframes 1\nwait 5\n");
  ASSERT_EQ(run.status, 0);
  auto dumps = run.events("dump");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["name"], "Counter");
  EXPECT_EQ(dumps[0]["active"], true);
  EXPECT_TRUE(dumps[0]["enabled"]["DemoCounter"].get<bool>());
  double lastT = run.trace.back()["t"];
  EXPECT_LE(lastT, 1.0 + 1e-9);  // --seconds stops the wait
}

}  // namespace
