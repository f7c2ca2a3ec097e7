// The runner's pointer commands: world points, taps and drags on named objects.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../support/PhysicsWorldTest.h"
#include "platform/input/Input.h"
#include "platform/pointer/ScreenPointResolvers.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/trace/Trace.h"

using namespace platform;

// Follows the pointer on the z = 0 plane while dragged, as the game's drag behaviours do.
class FollowPointer : public Behaviour {
 public:
  static void describe(TypeBuilder<FollowPointer>&) {}
  void onPointerDrag() override {
    Vec3 p = Input::mousePosition();
    // The z of 10 is the distance from the camera to the plane. The object's centre goes straight
    // to the pointer with no grab offset, so a drag ends exactly at the world point named in the
    // script.
    transform().setPosition(Camera::main()->screenToWorldPoint({p.x, p.y, 10}));
  }
};
REGISTER_TYPE(FollowPointer);

namespace {

using Events = std::vector<std::string>;

// Feeds script text to a runner stepping at 60 frames a second, then checks the events on the
// target and the errors in the trace. The target both follows the pointer and records, so its
// position and its event list tell about the same gesture.
class PointerScriptTest : public PhysicsWorldTest {
 protected:
  PointerScriptTest() : runner_(world(), 1.0 / 60) {
    mainCamera();
    target_ = &box("Target", {-2, 1, 0});
    target_->addComponent<FollowPointer>();
    onTarget_ = &recorder(*target_);
    // The listener takes a plain function and a context pointer, so the fixture passes itself and
    // casts it back inside.
    Trace::setListener(
        [](const nlohmann::json& line, void* self) {
          if (line["ev"] == "error") static_cast<PointerScriptTest*>(self)->scriptErrors.push_back(line["text"]);
        },
        this);
  }
  // The trace outlives the fixture. Without this it would keep calling into a destroyed object.
  ~PointerScriptTest() override { Trace::setListener(nullptr, nullptr); }

  void run(const std::string& script) {
    std::istringstream in(script);
    runner_.run(in);
  }

  // Errors add up over all run() calls of a test, so later counts include the earlier ones.
  std::vector<std::string> scriptErrors;
  ScriptRunner runner_;
  GameObject* target_;
  EventRecorder* onTarget_;
};

TEST_F(PointerScriptTest, ATapPressesForOneFrameAndReleasesOverTheObject) {
  run("tap Target\n");
  EXPECT_EQ(onTarget_->events, (Events{"down", "upAsButton", "up"}));
  EXPECT_TRUE(scriptErrors.empty());
}

TEST_F(PointerScriptTest, ADragCarriesTheObjectToTheWorldPointFrameByFrame) {
  run("drag Target 3 -1 0.5\n");
  // One press frame, then 0.5 * 60 = 30 drag frames. The object has followed the pointer, so the
  // release is still over it and counts as "upAsButton".
  Events expected{"down"};
  expected.insert(expected.end(), 30, "drag");  // 0.5 s at 60 frames a second
  expected.insert(expected.end(), {"upAsButton", "up"});
  EXPECT_EQ(onTarget_->events, expected);
  Vec3 at = target_->transform().position();
  EXPECT_NEAR(at.x, 3, 1e-3);
  EXPECT_NEAR(at.y, -1, 1e-3);
}

TEST_F(PointerScriptTest, WorldPointsPressMoveAndReleaseLikeScreenPoints) {
  // The press is at the target's centre. One move followed by two frames gives two drags, since a
  // held pointer drags on each frame even when it rests.
  run("pressw -2 1\nframes 1\nmovew 0 0\nframes 2\nrelease\nframes 1\n");
  EXPECT_EQ(onTarget_->events, (Events{"down", "drag", "drag", "upAsButton", "up"}));
  EXPECT_NEAR(target_->transform().position().x, 0, 1e-3);
  Vec3 pointer = Input::mousePosition();
  EXPECT_NEAR(pointer.x, 640, 1e-2);  // the world origin is the middle of the screen
  EXPECT_NEAR(pointer.y, 360, 1e-2);
}

TEST_F(PointerScriptTest, ATapAsksTheScreenResolversFirst) {
  // An empty result passes the name on to the search among world objects. No object is called
  // PlayButton, so once the resolver is removed the same tap fails with one error.
  int resolver = ScreenPointResolvers::add([](const std::string& name) -> std::optional<Vec2> {
    if (name == "PlayButton") return Vec2{40, 40};
    return std::nullopt;
  });
  run("tap PlayButton\n");
  ScreenPointResolvers::remove(resolver);
  EXPECT_TRUE(scriptErrors.empty());
  EXPECT_TRUE(onTarget_->events.empty());  // pressed where the button is, not on the target
  run("tap PlayButton\n");
  EXPECT_EQ(scriptErrors.size(), 1u);
}

TEST_F(PointerScriptTest, BadCommandsAreErrorsInTheTrace) {
  // Each line fails by itself and the script goes on: an unknown object, a drag without its y and
  // duration, coordinates that are not numbers, and a single coordinate.
  run("tap Nobody\ndrag Target 1\npressw a b\nmovew 1\n");
  ASSERT_EQ(scriptErrors.size(), 4u);
  EXPECT_NE(scriptErrors[0].find("no active object named \"Nobody\""), std::string::npos);
  EXPECT_NE(scriptErrors[1].find("usage: drag"), std::string::npos);
  // World points need the main camera to become screen points. This comes last because the
  // commands above should fail for their own reasons.
  Camera::main()->gameObject().setActive(false);
  run("pressw 0 0\n");
  ASSERT_EQ(scriptErrors.size(), 5u);
  EXPECT_NE(scriptErrors[4].find("no main camera"), std::string::npos);
}

// The whole executable: a scene with a pad, a script of taps and drags, the trace it writes.
TEST(PointerScriptRun, TheHeadlessGameReportsEachPhaseOfATouchScript) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("slime-touch-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before the executable reads it.
  std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["Touch"]})";
  std::ofstream(dir / "scenes" / "Touch.json") << R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
    {"name": "Pad", "transform": {"position": [1, 1, 0]},
     "components": [{"type": "BoxCollider", "size": [2, 2, 1]}, {"type": "DemoBouncyBall"}]}
  ]})";
  // The pad covers 0 to 2 in x and y. The tap and the last press hit its centre, while the drag
  // ends at (4, -3), well outside: three presses, two taps.
  std::ofstream(dir / "touch.txt") << "tap Pad\ndrag Pad 4 -3 0.2\npressw 1 1\nframes 1\nrelease\nframes 1\n";
  std::string command = std::string(SLIME_EXE) + " --headless --assets " + dir.string() + " --store " +
                        (dir / "store.db").string() + " --script " + (dir / "touch.txt").string() + " --trace " +
                        (dir / "trace.jsonl").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<std::string> said;
  std::ifstream trace(dir / "trace.jsonl");
  // The trace holds one JSON object per line. Log texts are kept in order, and an error line fails
  // the test with its full text.
  for (std::string line; std::getline(trace, line);) {
    auto j = nlohmann::json::parse(line);
    if (j["ev"] == "log") said.push_back(j["text"]);
    EXPECT_NE(j["ev"], "error") << line;
  }
  fs::remove_all(dir);
  // The drag ends away from the pad: pressed, but not tapped.
  EXPECT_EQ(said, (std::vector<std::string>{"Pad pressed", "Pad tapped", "Pad pressed", "Pad pressed", "Pad tapped"}));
}

}  // namespace
