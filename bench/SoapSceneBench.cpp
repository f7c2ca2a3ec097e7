// "Slime making" at its heaviest stages, drawn through the render system at 1280x720 off screen
// (software GL on LP_NUM_THREADS threads, 2 unless set; run under taskset to hold it to two
// cores): the corn being crunched one piece a frame with its crumbs flying, and every chip and
// roll broken at once into falling fragments. Each iteration is one whole game frame. And the
// cream line: re-meshing after one more point, at 20 points and at 2,000.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenOutput.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/drawing/RenderSystem.h"
#include "platform/gpu/RenderDevice.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneManager.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineTube.h"
#include "platform/time/Time.h"
#include "platform/window/Window.h"
#include "soap/ChipsBreak.h"

namespace platform {
namespace {

using bench::kHeight;
using bench::kWidth;
using bench::output;

class SoapScene {
 public:
  SoapScene() {
    Time::reset();
    Input::reset();
    Input::setScreenSize({kWidth, kHeight});
    Assets::setRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
    world_ = std::make_unique<World>();
    std::string error;
    ok_ = SceneManager::loadNow(*world_, "Slime making", error);
    error_ = error;
    frame();
  }
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  World& world() { return *world_; }
  void frame() {
    world_->frame(1.0 / 60);
    world_->system<RenderSystem>()->drawWith(output().device);
  }
  // The pointer pressed over a world point.
  void pressOver(Vec3 at) {
    Camera* camera = Camera::main();
    if (!camera) return;
    Input::setPointer(camera->worldToScreenPoint(at).xy());
    Input::setPointerButton(0, true);
  }

 private:
  std::unique_ptr<World> world_;
  bool ok_ = false;
  std::string error_;
};

void countFrames(benchmark::State& state) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["tris"] = static_cast<double>(output().device.lastFrameStats().meshTriangles);
  state.counters["particles"] = output().device.lastFrameStats().particles;
}

void BM_SlimeMakingCrunchingCorn(benchmark::State& state) {
  if (!output().status) return state.SkipWithError(output().status.message.c_str());
  auto scene = std::make_unique<SoapScene>();
  if (!scene->ok()) return state.SkipWithError(scene->error().c_str());
  int piece = 0;
  for (auto _ : state) {
    if (piece == 80) {  // all crunched: the corn again, from a fresh scene
      state.PauseTiming();
      scene.reset();  // one world at a time
      scene = std::make_unique<SoapScene>();
      piece = 0;
      state.ResumeTiming();
    }
    char name[16];
    std::snprintf(name, sizeof name, "Corn%02d", ++piece);
    if (GameObject* corn = scene->world().find(name)) scene->pressOver(corn->transform().position());
    scene->frame();
  }
  countFrames(state);
}

void BM_SlimeMakingFallingFragments(benchmark::State& state) {
  if (!output().status) return state.SkipWithError(output().status.message.c_str());
  SoapScene scene;
  if (!scene.ok()) return state.SkipWithError(scene.error().c_str());
  // The top view with the bowl full, the chips shown, then every chip and roll broken at once.
  for (const char* group : {"Chips", "Rolls"})
    if (GameObject* g = scene.world().findIncludingInactive(group)) g->setActive(true);
  for (ChipsBreak* piece : scene.world().findObjectsOfType<ChipsBreak>()) piece->Break();
  for (auto _ : state) scene.frame();
  countFrames(state);
}

void BM_CreamLineAppendOnePoint(benchmark::State& state) {
  const int start = static_cast<int>(state.range(0));
  World world;
  GameObject& line = world.createObject("Cream");
  Spline& spline = *line.addComponent<Spline>();
  spline.type = SplineType::BSpline;
  line.addComponent<MeshRenderer>();
  SplineTube& tube = *line.addComponent<SplineTube>();
  auto pointAt = [](int i) {
    const float a = static_cast<float>(i) * 0.05f;
    return Vec3{std::cos(a) * (2 + 0.001f * i), 0, std::sin(a) * (2 + 0.001f * i)};
  };
  for (int i = 0; i < start; ++i) spline.setPoint(i, Spline::makePoint(pointAt(i)), SplineSpace::Local);
  tube.rebuild();
  for (auto _ : state) {  // a fixed 200 appends, so the line stays near its starting length
    spline.setPoint(spline.pointCount(), Spline::makePoint(pointAt(spline.pointCount())), SplineSpace::Local);
    tube.rebuild();
  }
  state.counters["points"] = spline.pointCount();
}

BENCHMARK(BM_SlimeMakingCrunchingCorn)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SlimeMakingFallingFragments)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_CreamLineAppendOnePoint)->Arg(20)->Arg(2000)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platform
