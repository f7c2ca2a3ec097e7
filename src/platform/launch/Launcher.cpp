#include "platform/launch/Launcher.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "platform/app/Settings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/drawing/RenderSystem.h"
#include "platform/gpu/SvgPictureCache.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/runner/LaunchOptions.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentDefaults.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/time/FrameStats.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/trace/Trace.h"

namespace platform {

namespace {

WindowedMain& windowedMain() {
  static WindowedMain m = nullptr;
  return m;
}

constexpr size_t kFramesForTheDisplay = 600;

int fatal(const std::string& message, int status) {
  std::fprintf(stderr, "slime: %s\n", message.c_str());
  return status;
}

// Routes every log line into the trace while the run lasts.
struct LogToTrace {
  int id;
  LogToTrace() {
    id = Log::addSink([](LogLevel level, const std::string& text) {
      Trace::emit("log", {{"level", logLevelName(level)}, {"text", text}});
    });
  }
  ~LogToTrace() { Log::removeSink(id); }
};

// What the first scenes would have left alive (the sound manager) when the launch skips them.
bool makeKeptFromStart(std::string& error) {
  for (const std::string& name : SceneManager::keptFromStart()) {
    GameObject* kept = Resources::instantiate(name);
    if (!kept) {
      error = "cannot make the kept object \"" + name + "\" the first scenes make";
      return false;
    }
    kept->setKeepAcrossLoads(true);
  }
  return true;
}

bool requestFirstScene(const LaunchOptions& o, std::string& error) {
  std::string name = o.scene ? *o.scene : SceneManager::sceneName(0);
  if (name.empty()) {
    error = "the build list has no scenes";
    return false;
  }
  if (SceneManager::buildIndexOf(name) < 0) {
    error = "no scene named \"" + name + "\" in the build list";
    return false;
  }
  if (SceneManager::buildIndexOf(name) > 0 && !makeKeptFromStart(error)) return false;
  SceneManager::loadScene(name);
  return true;
}

// A screenshot still to take after the script: run on until its time (it then ends the run).
void runOnForScreenshot(ScriptRunner& runner, World& world) {
  RenderSystem* renderer = world.system<RenderSystem>();
  while (renderer && renderer->screenshotPending() && !runner.stopped()) runner.runFrames(1);
}

int runHeadless(World& world, const LaunchOptions& o) {
  ScriptRunner runner(world, o.dt);
  SceneManager::setLoadErrorHandler([&runner](const std::string& e) { runner.fail(e); });
  if (o.seconds) runner.setTimeLimit(*o.seconds);
  if (o.script) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (*o.script != "-") {
      std::error_code ec;
      // A folder opens as a stream that reads nothing: it would run as an empty script.
      if (std::filesystem::is_directory(*o.script, ec)) return fatal("the script " + *o.script + " is a folder, not a file", 2);
      file.open(*o.script);
      if (!file) return fatal("cannot read the script " + *o.script, 2);
      in = &file;
    }
    // The first scene loads in the first frame, before the first command.
    runner.runFrames(1);
    if (!runner.stopped()) runner.run(*in);
  } else if (o.seconds) {
    runner.runSeconds(*o.seconds);
  } else {
    runner.runFrames(1);
  }
  if (o.screenshot) runOnForScreenshot(runner, world);
  if (runner.failed()) return 2;
  const RenderSystem* renderer = world.system<RenderSystem>();
  if (o.screenshot && (!renderer || !renderer->screenshotsOk())) return fatal("no screenshot was written", 1);
  return 0;
}

}  // namespace

void setWindowedMain(WindowedMain main) { windowedMain() = main; }

int launch(const std::vector<std::string>& args) {
  LaunchOptions& o = LaunchOptions::current();
  o = LaunchOptions{};
  std::string error;
  if (!o.parse(args, error)) return fatal(error + "\n" + LaunchOptions::usage(), 2);

  if (o.assets) Assets::setRoot(*o.assets);
  Log::setConsole(true, !o.headless);
  if (o.trace && !Trace::open(*o.trace)) return fatal("cannot write the trace " + *o.trace, 2);
  LogToTrace logToTrace;
  Time::reset();
  Random::seed(o.seed);
  Input::reset();
  Input::setScreenSize({static_cast<float>(o.screenWidth), static_cast<float>(o.screenHeight)});
  Input::setMousePresent(!o.headless);
  if (!Settings::load(error)) return fatal(error, 2);
  if (!SceneManager::loadBuildList(error)) return fatal(error, 2);
  Store::open(o.store ? *o.store : Store::defaultPath());
  if (o.listPictures) SvgPictureCache::listRequestsIn(*o.listPictures);

  int status = 0;
  AudioSystem::setDeviceWanted(!o.headless);
  FrameStats::session().clear();
  // The window records for its F3 display too; without --fps only the last seconds are kept.
  FrameStats::session().keepOnlyRecent(o.fps ? 0 : kFramesForTheDisplay);
  FrameStats::setRecording(o.fps || !o.headless);
  {
    World world;
    if (o.dumpDefaults) {
      std::printf("%s\n", ComponentDefaults::asJson(world).c_str());
    } else if (!requestFirstScene(o, error)) {
      status = fatal(error, 2);
    } else if (o.headless) {
      status = runHeadless(world, o);
    } else if (windowedMain()) {
      // The window takes its input from the player: a script given to it would otherwise do
      // nothing without a word.
      if (o.script) Log::warning("the script is read only with --headless; the window ignores " + *o.script);
      SceneManager::setLoadErrorHandler([](const std::string&) {});
      status = windowedMain()(world);
    } else {
      status = fatal("this build has no window backend; run with --headless", 1);
    }
  }
  if (o.fps) std::fprintf(stderr, "slime: %s\n", FrameStats::describe(FrameStats::session().summary()).c_str());
  FrameStats::setRecording(false);
  SceneManager::reset();
  Store::close();
  Trace::close();
  return status;
}

}  // namespace platform
