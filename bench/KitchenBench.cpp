// The slime kitchen drawn at 1280x720 off screen, station by station (each iteration one whole game
// frame: behaviours, tweens, particles, gathering, drawing), and a finger held on the cream surface
// for ten minutes of frames (36,000 stamps) before drawing again: the memory the stamps took and
// the frame rate after them. Software GL uses LP_NUM_THREADS threads (2 unless set); run under
// `taskset -c A,B` to hold it to two cores. "fps" is frames per wall-clock second.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "kitchen/SlimeKitchen.h"
#include "kitchen/TouchMasking.h"
#include "OffscreenOutput.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/drawing/RenderSystem.h"
#include "platform/gpu/RenderDevice.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;

using bench::kHeight;
using bench::kWidth;
using bench::output;

double residentMegabytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class Kitchen {
 public:
  Kitchen() {
    Time::reset();
    Input::reset();
    Input::setScreenSize({kWidth, kHeight});
    world_ = std::make_unique<World>();
    std::string error;
    SceneManager::loadBuildList(error);
    if (!SceneManager::loadNow(*world_, "Slime kitchen", error)) std::fprintf(stderr, "%s\n", error.c_str());
    controller_ = world_->findObjectOfType<SlimeKitchen>();
  }
  SlimeKitchen* controller() const { return controller_; }
  World& world() { return *world_; }
  void step() { world_->frame(1.0 / 60); }
  void draw() {
    step();
    world_->system<RenderSystem>()->drawWith(output().device);
  }
  // Brings in the stations up to `station` (0: the ingredients), as their completions would.
  void advanceTo(int station) {
    void (SlimeKitchen::*done[])() = {&SlimeKitchen::IngredientsDone, &SlimeKitchen::EggsDone,
                                      &SlimeKitchen::MixingDone, &SlimeKitchen::MoldsDone, &SlimeKitchen::PropsDone,
                                      &SlimeKitchen::CreamDone};
    for (int i = 0; i < station && i < 6; ++i) {
      (controller_->*done[i])();
      for (int f = 0; f < 90; ++f) step();
    }
  }
  void pointer(Vec3 worldPoint, bool down) {
    Input::setPointer(Camera::main()->worldToScreenPoint(worldPoint).xy());
    Input::setPointerButton(0, down);
  }

 private:
  std::unique_ptr<World> world_;
  SlimeKitchen* controller_ = nullptr;
};

const char* kStations[] = {"Ingredients", "Eggs", "Mixing", "Molds", "Props", "Decorating", "Eating"};

void BM_KitchenStationFrame(benchmark::State& state) {
  if (!output().status) {
    state.SkipWithError(output().status.message.c_str());
    return;
  }
  Kitchen kitchen;
  if (!kitchen.controller()) {
    state.SkipWithError("no SlimeKitchen in the scene");
    return;
  }
  kitchen.advanceTo(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) kitchen.draw();
  for (auto _ : state) kitchen.draw();
  state.SetLabel(kStations[state.range(0)]);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["sprites"] = output().device.lastFrameStats().sprites;
  state.counters["drawCalls"] = output().device.lastFrameStats().drawCalls;
}
BENCHMARK(BM_KitchenStationFrame)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// Ten minutes of a finger held on the cream, wandering over the treat, then frames drawn with all
// of it on the plate. The threshold is raised so the painting never ends meanwhile.
void BM_KitchenCreamHeldTenMinutes(benchmark::State& state) {
  if (!output().status) {
    state.SkipWithError(output().status.message.c_str());
    return;
  }
  Kitchen kitchen;
  kitchen.advanceTo(5);
  TouchMasking* painter = kitchen.world().findObjectOfType<TouchMasking>();
  if (!painter) {
    state.SkipWithError("no TouchMasking in the scene");
    return;
  }
  painter->TotalMaskNumber = 1000;
  kitchen.draw();
  const double before = residentMegabytes();
  for (int frame = 0; frame < 36000; ++frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    kitchen.pointer({2.4f * std::sin(t * 0.7f), -0.9f + 1.6f * std::sin(t * 1.3f), 0}, true);
    kitchen.step();
  }
  const double grown = residentMegabytes() - before;
  for (auto _ : state) kitchen.draw();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["stamps"] = static_cast<double>(painter->stampCount());
  state.counters["pieces"] = static_cast<double>(painter->pieceCount());
  state.counters["sprites"] = output().device.lastFrameStats().sprites;
  state.counters["drawCalls"] = output().device.lastFrameStats().drawCalls;
  state.counters["rssGrowthMB"] = grown;
}
BENCHMARK(BM_KitchenCreamHeldTenMinutes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

}  // namespace
