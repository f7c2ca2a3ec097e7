// Random play in every scene of the build: presses, drags, two to five fingers that end, are
// cancelled or never end, the escape key, screen changes, rewarded-video results and taps on the
// scene's own buttons and colliders, wherever the taps lead. No crash, no sanitizer report, no
// error line, no hang. Once more with every frame drawn off screen, so the drawing code meets the
// same play.
//
// A few thousand frames a scene by default; longer by hand:
//   SLIME_MONKEY_FRAMES=200000 SLIME_MONKEY_SEEDS=10 build-asan/slime_tests --gtest_filter='*Monkey*'
// (SLIME_MONKEY_DRAWN_FRAMES for the drawn runs; SLIME_MONKEY_ECHO=1 prints the lines played.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../support/LogCapture.h"
#include "../support/TestWorld.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/runner/LaunchOptions.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/ui/Button.h"

using namespace platform;
using testing_support::LogCapture;

namespace {

int fromEnv(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::max(1, std::atoi(v)) : fallback;
}

std::vector<std::string> buildScenes() {
  std::ifstream in(std::string(SLIME_SOURCE_DIR) + "/assets/scenes/build.json");
  return nlohmann::json::parse(in)["scenes"].get<std::vector<std::string>>();
}

// What the monkey can aim at in the live scene: buttons and colliders, by name.
std::vector<std::string> targets(const World& world) {
  std::vector<std::string> names;
  for (const auto& o : world.objects())
    if (o->activeInHierarchy() && (o->getComponent<ui::Button>() || o->getComponent<Collider>())) names.push_back(o->name());
  return names;
}

std::string inQuotes(const std::string& name) { return "\"" + name + "\""; }

class Monkey {
 public:
  Monkey(unsigned seed, Vec2 screen, Vec2 largestScreen) : rng_(seed), screen_(screen), largest_(largestScreen) {}

  // One random line of play.
  std::string nextLine(const World& world) {
    if (!pending_.empty()) {
      std::string line = pending_.back();
      pending_.pop_back();
      return line;
    }
    const int pick = roll(100);
    if (pick < 25) return "frames " + std::to_string(1 + roll(roll(4) ? 8 : 60));
    if (pick < 38) return pointer();
    if (pick < 55) return fingers();
    if (pick < 82) {
      auto names = targets(world);
      // Half the time every finger and the pointer let go first: a held finger keeps taps from
      // the buttons, and the monkey should reach the scenes they lead to.
      if (names.empty()) return pointer();
      std::string tap = "tap " + inQuotes(names[static_cast<size_t>(roll(static_cast<int>(names.size())))]);
      if (!roll(2)) return tap;
      pending_ = {tap, "frames 1", "release", "touch 4 ended 0 0", "touch 3 ended 0 0", "touch 2 ended 0 0", "touch 1 ended 0 0"};
      return "touch 0 ended 0 0";
    }
    if (pick < 85) return std::string("key escape ") + (roll(2) ? "down" : "up");
    if (pick < 93) return std::string("ad ") + (roll(2) ? "watch" : "skip");
    if (pick < 95) {
      screen_ = {static_cast<float>(320 + roll(static_cast<int>(largest_.x) - 319)),
                 static_cast<float>(240 + roll(static_cast<int>(largest_.y) - 239))};
      return "screen " + std::to_string(static_cast<int>(screen_.x)) + " " + std::to_string(static_cast<int>(screen_.y));
    }
    return "release";
  }

 private:
  int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  // Mostly on screen, now and then just off it.
  std::string point() {
    auto coord = [this](float size) { return std::to_string(static_cast<int>(roll(static_cast<int>(size) + 40)) - 20); };
    return coord(screen_.x) + " " + coord(screen_.y);
  }
  std::string pointer() {
    static const char* kinds[] = {"press", "move", "move", "release"};
    std::string kind = kinds[roll(4)];
    return kind == "release" ? kind : kind + " " + point();
  }
  std::string fingers() {
    static const char* phases[] = {"began", "moved", "stationary", "ended", "canceled", "moved"};
    return "touch " + std::to_string(roll(5)) + " " + phases[roll(6)] + " " + point();
  }

  std::mt19937 rng_;
  Vec2 screen_;
  Vec2 largest_;
  std::vector<std::string> pending_;  // played from the back
};

struct MonkeyRun {
  std::string scene;
  bool drawn;
  friend void PrintTo(const MonkeyRun& r, std::ostream* os) { *os << r.scene << (r.drawn ? " drawn" : ""); }
};

class MonkeyPlay : public testing_support::WorldTest, public ::testing::WithParamInterface<MonkeyRun> {};

TEST_P(MonkeyPlay, NeverCrashesHangsOrLogsAnError) {
  const MonkeyRun& r = GetParam();
  const int framesEach = r.drawn ? fromEnv("SLIME_MONKEY_DRAWN_FRAMES", 40) : fromEnv("SLIME_MONKEY_FRAMES", 2000);
  const int seeds = fromEnv("SLIME_MONKEY_SEEDS", 3);
  const bool echo = std::getenv("SLIME_MONKEY_ECHO") != nullptr;
  std::string error;
  LaunchOptions::current().drawEveryFrame = r.drawn;
  LogCapture log;
  long long played = 0;
  std::set<std::string> visited;
  int lines = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    // Drawn, the software renderer's pixels are nearly all of the time: the drawing code meets
    // the same play on screens of a quarter of the size.
    const Vec2 screen = r.drawn ? Vec2{640, 360} : Input::screenSize();
    Monkey monkey(static_cast<unsigned>(seed), screen, r.drawn ? Vec2{960, 720} : Vec2{1920, 1240});
    const int startFrame = Time::frameCount();
    while (Time::frameCount() - startFrame < framesEach) {
      // A fresh game for each seed, and again whenever it quit (escape on the title screen).
      world.reset();
      SceneManager::reset();
      ASSERT_TRUE(SceneManager::loadBuildList(error)) << error;
      Random::seed(static_cast<unsigned>(seed));
      world = std::make_unique<World>();
      ScriptRunner runner(*world, 1.0 / 60.0);
      SceneManager::setLoadErrorHandler([&runner](const std::string& e) { runner.fail(e); });
      SceneManager::loadScene(r.scene);
      if (r.drawn) runner.execute("screen 640 360", ++lines);
      runner.runFrames(1);
      while (!runner.stopped() && Time::frameCount() - startFrame < framesEach) {
        const std::string line = monkey.nextLine(*world);
        if (echo) std::printf("%s\n", line.c_str());  // a script the headless runner can replay
        runner.execute(line, ++lines);
        visited.insert(SceneManager::activeScene().name);
      }
      SceneManager::setLoadErrorHandler({});
      ASSERT_FALSE(runner.failed()) << "a scene file turned out bad";
    }
    played += Time::frameCount() - startFrame;
  }
  for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  RecordProperty("frames", std::to_string(played));
  std::printf("monkey: %s%s: %lld frames, %d lines of play, %d seeds, %zu scenes reached\n", r.scene.c_str(),
              r.drawn ? " (drawn)" : "", played, lines, seeds, visited.size());
}

std::vector<MonkeyRun> runs() {
  std::vector<MonkeyRun> out;
  for (bool drawn : {false, true})
    for (const std::string& s : buildScenes()) out.push_back({s, drawn});
  return out;
}

std::string testName(const ::testing::TestParamInfo<MonkeyRun>& info) {
  std::string name = info.param.scene + (info.param.drawn ? "_drawn" : "");
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyPlay, ::testing::ValuesIn(runs()), testName);

}  // namespace
