// Loading a scene of many drawn objects: every object's sprite renderer joins the renderer's list
// as it is enabled and leaves it when the next load replaces the scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

std::filesystem::path writeScene(int count) {
  auto dir = std::filesystem::temp_directory_path() / ("slime-bench-scene-" + std::to_string(count));
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream out(dir / "scenes" / "Crowd.json");
  out << R"({"objects": [)";
  for (int i = 0; i < count; ++i)
    out << (i ? "," : "") << R"({"name": "o)" << i << R"(", "components": [{"type": "SpriteRenderer"}]})";
  out << "]}";
  return dir;
}

void BM_SceneLoad(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto dir = writeScene(count);
  const std::string oldRoot = Assets::root();
  Assets::setRoot(dir.string());
  SceneManager::setBuildList({"Crowd"});
  Time::reset();
  Input::reset();
  auto world = std::make_unique<World>();
  std::string error;
  for (auto _ : state)
    if (!SceneManager::loadNow(*world, "Crowd", error)) state.SkipWithError(error.c_str());
  world.reset();
  SceneManager::reset();
  Assets::setRoot(oldRoot);
  std::filesystem::remove_all(dir);
  state.counters["objects"] = count;
}

}  // namespace

BENCHMARK(BM_SceneLoad)->Arg(8192)->Arg(32768)->Arg(131072)->Unit(benchmark::kMillisecond)->Iterations(3);
