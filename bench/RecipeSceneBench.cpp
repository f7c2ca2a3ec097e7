// The recipe scenes from their own scene files, in the middle of their activity: the headless
// frame (behaviours, tweens, particles, no drawing) and the whole frame drawn through the render
// system at 1280x720 off screen, also with the glow button pressed in the scenes that have one
// (with bloom, and without it for a baseline); and "Showcase", the scene whose camera blooms all
// the time, with its bloom and without. As in SceneRenderBench, software GL uses LP_NUM_THREADS threads (2 unless set); "fps"
// is frames per wall-clock second.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OffscreenOutput.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/drawing/RenderSystem.h"
#include "platform/effects/BloomEffect.h"
#include "platform/gpu/RenderDevice.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/window/Window.h"

namespace platform {
namespace {

using bench::kHeight;
using bench::kWidth;
using bench::output;

// A scene and what brings it to the middle of its activity: operations sent to its controller,
// then frames for the tweens to settle.
struct Activity {
  const char* scene;
  const char* controller;
  std::vector<const char*> ops;
  int settleFrames;
};

const Activity kActivities[] = {
    {"SlimScene3", "Screen3", {"BowlClick"}, 260},
    {"SlimScene4", "Screen4", {"BowlClick", "BarActive"}, 260},
    {"SlimScene5", "Screen5", {"BowlClick", "HandCall"}, 200},
    {"SlimScene6", "Screen6", {}, 60},
    {"SlimScene7", "Screen7", {"Pressing"}, 90},
    {"SMScene10Stratch", "RecipeStretch", {}, 60},
    // Last: its interstitial stays up across the worlds that follow.
    {"SlimScene1", "SlimeScene2", {"CallGlue", "CallGlue"}, 240},
};

std::unique_ptr<World> openMidActivity(const Activity& a, std::string& error) {
  Time::reset();
  Input::reset();
  Input::setScreenSize({kWidth, kHeight});
  auto world = std::make_unique<World>();
  if (!SceneManager::loadBuildList(error) || !SceneManager::loadNow(*world, a.scene, error)) return nullptr;
  world->frame(1.0 / 60);
  if (GameObject* controller = world->find(a.controller))
    for (const char* op : a.ops) controller->sendMessage(op);
  for (int i = 0; i < a.settleFrames; ++i) world->frame(1.0 / 60);
  return world;
}

void headlessFrames(benchmark::State& state, const Activity& a) {
  std::string error;
  auto world = openMidActivity(a, error);
  if (!world) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) world->frame(1.0 / 60);
}

// The glow button's effect lasts four seconds of game time: glow runs stop before it ends.
constexpr int kGlowFrames = 150;

bool glowIsOn() {
  Camera* camera = Camera::main();
  const BloomEffect* bloom = camera ? camera->getComponent<BloomEffect>() : nullptr;
  return bloom && bloom->settings().enabled;
}

enum class Glow { Off, On, TintOnly, AsAuthored, BloomOff };

void drawnFrames(benchmark::State& state, const Activity& a, Glow mode) {
  const bool glow = mode != Glow::Off;
  if (!output().status) {
    state.SkipWithError(output().status.message.c_str());
    return;
  }
  std::string error;
  auto world = openMidActivity(a, error);
  if (!world) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (mode == Glow::AsAuthored || mode == Glow::BloomOff) {
    world->frame(1.0 / 60);
    if (!glowIsOn()) {
      state.SkipWithError("the scene's camera does not bloom");
      return;
    }
    if (mode == Glow::BloomOff) Camera::main()->getComponent<BloomEffect>()->setEnabled(false);
  }
  if (mode == Glow::On || mode == Glow::TintOnly) {
    // As a tap on the glow button does.
    if (GameObject* controller = world->find(a.controller)) controller->sendMessage("GlowBtn");
    world->frame(1.0 / 60);
    if (!glowIsOn()) {
      state.SkipWithError("the scene has no glow button");
      return;
    }
    // What the button does besides bloom (the room dimmed): the baseline that bloom's cost is
    // measured against.
    if (mode == Glow::TintOnly) Camera::main()->getComponent<BloomEffect>()->setEnabled(false);
  }
  RenderSystem* renderer = world->system<RenderSystem>();
  // The first frames draw the scene's pictures into textures; time the frames after.
  for (int i = 0; i < 3; ++i) {
    world->frame(1.0 / 60);
    renderer->drawWith(output().device);
  }
  for (auto _ : state) {
    world->frame(1.0 / 60);
    renderer->drawWith(output().device);
    // Bloom reads its glow back, which waits for the picture anyway: a frame with glow is timed
    // until the software rasteriser is done with it, as a window's swap would wait.
    if (glow) glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["sprites"] = output().device.lastFrameStats().sprites;
  state.counters["cameras"] = output().device.lastFrameStats().cameras;
  state.counters["straight"] = output().device.lastFrameStats().straightToWindow;
}

[[maybe_unused]] const bool registered = [] {
  for (const Activity& a : kActivities) {
    benchmark::RegisterBenchmark((std::string("BM_RecipeHeadlessFrame/") + a.scene).c_str(),
                                 [&a](benchmark::State& s) { headlessFrames(s, a); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("BM_RecipeDrawnFrame/") + a.scene).c_str(),
                                 [&a](benchmark::State& s) { drawnFrames(s, a, Glow::Off); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0)
        ->UseRealTime();
    for (const auto& [name, mode] : {std::pair{"BM_RecipeDrawnFrameWithGlow/", Glow::On},
                                     std::pair{"BM_RecipeDrawnFrameGlowTintOnly/", Glow::TintOnly}})
      benchmark::RegisterBenchmark((std::string(name) + a.scene).c_str(),
                                   [&a, mode](benchmark::State& s) { drawnFrames(s, a, mode); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(kGlowFrames)
          ->UseRealTime();
  }
  static const Activity showcase{"Showcase", "", {}, 60};
  for (const auto& [name, mode] : {std::pair{"BM_SceneDrawnFrameWithBloom/", Glow::AsAuthored},
                                   std::pair{"BM_SceneDrawnFrameBloomOff/", Glow::BloomOff}})
    benchmark::RegisterBenchmark((std::string(name) + showcase.scene).c_str(),
                                 [mode](benchmark::State& s) { drawnFrames(s, showcase, mode); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0)
        ->UseRealTime();
  return true;
}();

}  // namespace
}  // namespace platform
