// Start-up and scene switches, each next to a baseline measured in the same run: a process that
// opens an SDL window with a GL ES 3 context, clears and swaps once (slime_bare_window).
//
// BM_StartUpToFirstFrame: the game process from start to its first presented frame (it runs
// windowed, on the off-screen video driver when there is no display, with --seconds 0: one frame,
// then it ends). "ratio" is game time over bare-window time, iteration by iteration interleaved.
// BM_SceneSwitch: in this process, the game drawing through an off-screen window at 1280x720;
// each iteration asks for the other of two heavy scenes and times the request to the end of the
// new scene's first frame ("first_switch_ms" is the very first, when the second scene has never
// been shown); "after_worst_ms" is the slowest of the five frames after any switch.
// Software GL uses LP_NUM_THREADS threads (2 unless set); hold the run to two cores with taskset.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/Settings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/drawing/RenderSystem.h"
#include "platform/gpu/RenderDevice.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/time/Time.h"
#include "platform/window/Window.h"

extern char** environ;

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

void prepareEnvironment() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LP_NUM_THREADS", "2", 0);
}

// Seconds from spawning the program to its exit, or to the moment it writes `marker` on its
// standard error when one is given; negative when it failed.
double runProcess(const std::vector<std::string>& args, const std::string& marker = {}) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int errPipe[2];
  if (pipe(errPipe) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, errPipe[0]);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(errPipe[1]);
  if (spawned != 0) {
    close(errPipe[0]);
    return -1;
  }
  std::string err;
  double seenAt = -1;
  char buffer[4096];
  for (ssize_t n; (n = read(errPipe[0], buffer, sizeof buffer)) > 0;) {
    err.append(buffer, static_cast<size_t>(n));
    if (seenAt < 0 && !marker.empty() && err.find(marker) != std::string::npos)
      seenAt = std::chrono::duration<double>(Clock::now() - start).count();
  }
  close(errPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const double exitedAt = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return marker.empty() ? exitedAt : seenAt;
}

double bareWindow() { return runProcess({SLIME_BARE_WINDOW_EXE}); }

const char* const kStartScenes[] = {"Splash", "SlimeSimulate"};

void BM_StartUpToFirstFrame(benchmark::State& state) {
  prepareEnvironment();
  const std::string scene = kStartScenes[state.range(0)];
  const std::string store = "/tmp/slime-bench-startup-" + std::to_string(::getpid()) + ".sqlite";
  const std::vector<std::string> game{SLIME_EXE, "--scene", scene, "--seconds", "0", "--fps", "--store", store};
  const std::string firstFrame = "slime: first frame presented";
  // One run first: caches (the driver's shaders, pictures, detail levels) are made once per
  // machine, and what is measured is every start after that.
  runProcess(game, firstFrame);
  double bareTotal = 0, gameTotal = 0;
  for (auto _ : state) {
    const double bare = bareWindow();
    const double started = runProcess(game, firstFrame);
    if (bare < 0 || started < 0) {
      state.SkipWithError("a process failed");
      break;
    }
    bareTotal += bare;
    gameTotal += started;
    state.SetIterationTime(started);
  }
  std::remove(store.c_str());
  const double n = static_cast<double>(state.iterations());
  state.SetLabel(scene);
  state.counters["game_ms"] = 1e3 * gameTotal / n;
  state.counters["bare_window_ms"] = 1e3 * bareTotal / n;
  state.counters["ratio"] = bareTotal > 0 ? gameTotal / bareTotal : 0;
}
BENCHMARK(BM_StartUpToFirstFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// The game in this process, drawing into an off-screen window as the windowed game does.
struct GameInProcess {
  static constexpr int kWidth = 1280, kHeight = 720;
  Window window;
  RenderDevice device;
  std::unique_ptr<World> world;
  bool ok = false;

  GameInProcess() {
    prepareEnvironment();
    std::string error;
    if (!Settings::load(error) || !SceneManager::loadBuildList(error)) return;
    Store::open("");
    AudioSystem::setDeviceWanted(false);
    Time::reset();
    Input::reset();
    Input::setScreenSize({kWidth, kHeight});
    if (!window.create(WindowConfig::offscreenOfSize(kWidth, kHeight)) || !device.init(kWidth, kHeight)) return;
    device.useWindowOutput(kWidth, kHeight);
    world = std::make_unique<World>();
    world->system<RenderSystem>()->attachDevice(&device);
    ok = true;
  }
  double frame() {
    const auto start = Clock::now();
    world->frame(1.0 / 60.0);
    glFinish();  // the software renderer draws on its own threads; a frame ends when its pixels are done
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

// One GL context for the process.
GameInProcess& gameInProcess() {
  static GameInProcess* game = new GameInProcess;
  return *game;
}

void BM_SceneSwitch(benchmark::State& state) {
  GameInProcess* game = &gameInProcess();
  if (!game->ok) {
    state.SkipWithError("cannot start the game off screen");
    return;
  }
  const char* const scenes[] = {"HOT BALL", "slime stainer"};
  SceneManager::loadScene(scenes[0]);
  for (int i = 0; i < 10; ++i) game->frame();
  double bareTotal = 0, switchTotal = 0, afterWorst = 0, firstSwitch = -1;
  int next = 1;
  for (auto _ : state) {
    state.PauseTiming();
    bareTotal += bareWindow();
    state.ResumeTiming();
    const auto start = Clock::now();
    SceneManager::loadScene(scenes[next]);
    game->frame();
    const double switched = std::chrono::duration<double>(Clock::now() - start).count();
    switchTotal += switched;
    if (firstSwitch < 0) firstSwitch = switched;
    state.SetIterationTime(switched);
    for (int i = 0; i < 5; ++i) afterWorst = std::max(afterWorst, game->frame());
    next = 1 - next;
  }
  const double n = static_cast<double>(state.iterations());
  state.SetLabel(std::string(scenes[0]) + " <-> " + scenes[1]);
  state.counters["switch_ms"] = 1e3 * switchTotal / n;
  state.counters["first_switch_ms"] = 1e3 * firstSwitch;
  state.counters["after_worst_ms"] = 1e3 * afterWorst;
  state.counters["bare_window_ms"] = 1e3 * bareTotal / n;
  state.counters["ratio"] = bareTotal > 0 ? switchTotal / bareTotal : 0;
}
BENCHMARK(BM_SceneSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// Every scene of the build reached from the activity menu, as a child goes, and left again for
// it: the request to the end of the new scene's first frame. "first_into_ms" is the scene's first
// visit in this process, "into_ms" the mean of the visits after, "back_ms" the mean switch back to
// the menu; "after_worst_ms" is the slowest of the five frames after a switch into the scene and
// "steady_ms" its median frame once settled.
constexpr const char* kMenu = "seletion";

double switchTo(GameInProcess& game, const std::string& scene) {
  const auto start = Clock::now();
  SceneManager::loadScene(scene);
  game.frame();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void switchFromTheMenu(benchmark::State& state, const std::string& scene) {
  GameInProcess& game = gameInProcess();
  if (!game.ok) {
    state.SkipWithError("cannot start the game off screen");
    return;
  }
  double laterTotal = 0, backTotal = 0, afterWorst = 0, firstInto = -1;
  std::vector<double> steady;
  for (auto _ : state) {
    state.PauseTiming();
    switchTo(game, kMenu);
    for (int i = 0; i < 10; ++i) game.frame();
    state.ResumeTiming();
    const double into = switchTo(game, scene);
    state.SetIterationTime(into);
    if (firstInto < 0)
      firstInto = into;
    else
      laterTotal += into;
    for (int i = 0; i < 5; ++i) afterWorst = std::max(afterWorst, game.frame());
    for (int i = 0; i < 10; ++i) steady.push_back(game.frame());
    backTotal += switchTo(game, kMenu);
  }
  const double n = static_cast<double>(state.iterations());
  std::nth_element(steady.begin(), steady.begin() + static_cast<std::ptrdiff_t>(steady.size() / 2), steady.end());
  state.counters["first_into_ms"] = 1e3 * firstInto;
  state.counters["into_ms"] = n > 1 ? 1e3 * laterTotal / (n - 1) : 0;
  state.counters["back_ms"] = 1e3 * backTotal / n;
  state.counters["after_worst_ms"] = 1e3 * afterWorst;
  state.counters["steady_ms"] = steady.empty() ? 0 : 1e3 * steady[steady.size() / 2];
}

// Registered before main runs, so from the build list's file itself (no engine state yet).
[[maybe_unused]] const bool everySwitchRegistered = [] {
  std::ifstream file(SLIME_SOURCE_DIR "/assets/scenes/build.json");
  const nlohmann::json build = nlohmann::json::parse(file, nullptr, false);
  if (!build.is_object() || !build.contains("scenes")) return false;
  for (const auto& entry : build["scenes"]) {
    const std::string scene = entry.is_string() ? entry.get<std::string>() : std::string();
    if (scene.empty() || scene == kMenu) continue;
    benchmark::RegisterBenchmark(("BM_SceneSwitchFromTheMenu/" + scene).c_str(),
                                 [scene](benchmark::State& s) { switchFromTheMenu(s, scene); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  return true;
}();

}  // namespace
}  // namespace platform
