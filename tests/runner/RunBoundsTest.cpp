// Command lines, script lines and data values that once ran for ever, did nothing without a word or
// were undefined behaviour: each now ends with a clear error, or is held inside its bound.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../support/RunGame.h"
#include "../support/TestWorld.h"

using testing_support::runGame;
using testing_support::TempDir;

namespace {

// Status 2 stands for a command line refused with an error, and 0 for a run that reports the bad
// script line and still ends normally. PrintTo makes the test framework show the case name instead
// of the raw bytes of the struct.
struct RunCase {
  const char* name;
  std::vector<std::string> args;
  const char* script;
  int status;
  const char* mentioned;  // in standard error, or in the run's error lines when the status is 0
  friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

// Writes a small asset folder with one scene: a camera, a ball to drag and a particle system with
// an enormous rate. The tests start the game on it as a separate run.
class Field : public ::testing::Test {
 protected:
  Field() {
    assets.write("scenes/build.json", R"({"scenes": ["Field"]})");
    assets.write("scenes/Field.json", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
      {"name": "Ball", "components": [{"type": "BoxCollider"}]},
      {"name": "Sparks", "components": [{"type": "ParticleSystem", "rateOverTime": 1e30, "maxParticles": 500}]}]})");
    assets.write("scripts/folder/readme.txt", "a folder is not a script");
  }
  std::vector<std::string> with(std::vector<std::string> extra) const {
    // The case table is built before the temporary folder exists, so it holds the word FOLDER and
    // the real path is filled in here.
    for (auto& a : extra)
      if (a == "FOLDER") a = (assets.path() / "scripts" / "folder").string();
    extra.insert(extra.begin(), {"--assets", assets.path().string()});
    return extra;
  }
  TempDir assets;
};

class RunBounds : public Field, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunBounds, EndWithAClearErrorOrStayInBounds) {
  const RunCase& c = GetParam();
  auto run = runGame(with(c.args), c.script);
  ASSERT_EQ(run.status, c.status) << run.stderrText;
  // Refusals are written to standard error and script errors to the trace. Joining both lets one
  // search serve either kind of case.
  std::string said = run.stderrText;
  for (auto& e : run.events("error")) said += e["text"].get<std::string>() + "\n";
  EXPECT_NE(said.find(c.mentioned), std::string::npos) << said;
}

// The values lie far beyond the limits: a wait of 1e30 s or 999999999 frames against a cap of
// 1000000 frames. The case names become test names, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunBounds,
    ::testing::Values(RunCase{"script_is_a_folder", {"--script", "FOLDER"}, "", 2, "is a folder"},
                      RunCase{"store_named_empty", {"--store", ""}, "frames 1\n", 2, "--store needs a file name"},
                      RunCase{"seconds_beyond_cap", {"--seconds", "1e300"}, "frames 1\n", 2, "at most 86400"},
                      RunCase{"frame_step_too_small", {"--dt", "1e-300"}, "wait 1\n", 2, "from 0.0001"},
                      RunCase{"wait_beyond_cap", {}, "wait 1e30\nframes 1\n", 0, "at most 1000000 frames"},
                      RunCase{"frames_beyond_cap", {}, "frames 999999999\n", 0, "at most 1000000 frames"},
                      RunCase{"drag_beyond_cap", {}, "drag Ball 1 1 1e30\n", 0, "at most 1000000 frames"}),
    [](const auto& info) { return std::string(info.param.name); });

// At 1e30 particles a second, even one short frame asks for more than an integer can hold. The
// count must come out as exactly the 500 of maxParticles.
TEST_F(Field, ARateBeyondAnyCountFillsTheSystemToItsCap) {
  auto run = runGame(with({}), "frames 3\ndump Sparks\n");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.events("dump").at(0)["particles"], 500);
}

// The window plays from the player's input: a script handed to it is said to go unread.
TEST_F(Field, TheWindowedGameSaysItLeavesAScriptUnread) {
  const std::string script = assets.write("scripts/play.txt", "frames 1\n");
  const std::string err = (assets.path() / "stderr.txt").string();
  // The command goes through the shell, so the paths stand in single quotes and standard error is
  // sent to a file that is read back below. The dummy drivers need no screen or sound device, and
  // --seconds 0 ends the windowed game at once.
  const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '") + SLIME_EXE + "' --assets '" +
                          assets.path().string() + "' --seconds 0 --screen 160 120 --store '" +
                          (assets.path() / "s.sqlite").string() + "' --script '" + script + "' 2> '" + err + "'";
  const int raw = std::system(cmd.c_str());
  std::stringstream said;
  said << std::ifstream(err).rdbuf();
  // std::system returns a wait status, not the exit code, so a normal exit is checked before the
  // code is taken out of it.
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << said.str();
  EXPECT_NE(said.str().find("the script is read only with --headless"), std::string::npos) << said.str();
}

// The largest double is about 1.8e308, so 1e309 does not fit. The same text is written over the
// build list in one round and as the settings in the other, which is why it has both a scene list
// and a volume. It is a single line, hence ":1:" in the expected place.
TEST(RunBoundsData, ANumberBeyondADoubleInTheBuildListOrSettingsNamesTheFile) {
  for (const char* file : {"scenes/build.json", "settings.json"}) {
    TempDir assets;
    assets.write("scenes/build.json", R"({"scenes": ["Empty"]})");
    assets.write("scenes/Empty.json", R"({"objects": []})");
    assets.write(file, R"({"scenes": ["Empty"], "volume": 1e309})");
    auto run = runGame({"--assets", assets.path().string()}, "frames 1\n");
    EXPECT_EQ(run.status, 2) << file;
    EXPECT_NE(run.stderrText.find(std::string(file) + ":1:"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("1e309"), std::string::npos) << run.stderrText;
  }
}

}  // namespace
