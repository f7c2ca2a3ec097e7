// The lab's costs: one brush dab into a slime's picture, one painting frame of the finger (ray
// into the bent mesh and the dab), and whole frames of the lab at 1280x720 off screen with 200
// beads resting in the bowl while the finger paints and squishes the slime (the game's own
// scene, behaviours, physics, gathering and drawing). "allThreadsMs" is the process's CPU time per
// frame, the rasterizer's threads included. Software GL uses LP_NUM_THREADS threads
// (2 unless set); run under `taskset -c A,B` to hold the whole process to two cores. "fps" is
// frames per wall-clock second.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "lab/LabScene.h"
#include "lab/scene_1.h"
#include "OffscreenOutput.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/drawing/RenderSystem.h"
#include "platform/gpu/RenderDevice.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshLibrary.h"
#include "platform/paint/PaintableSurface.h"
#include "platform/paint/TexturePainter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/time/Time.h"
#include "platform/window/Window.h"
#include "shell/Session.h"
#include "shell/SlimePalette.h"
#include "shell/selection_scene.h"

namespace {

using namespace platform;

using bench::kHeight;
using bench::kWidth;
using bench::output;

void BM_BrushDab(benchmark::State& state) {
  World world;
  GameObject& o = world.createObject("slime");
  auto* surface = o.addComponent<PaintableSurface>();
  surface->resolution = 256;
  const float radius = static_cast<float>(state.range(0)) / 1000.0f;
  float t = 0;
  for (auto _ : state) {
    t += 0.013f;
    surface->stamp({0.5f + 0.3f * std::sin(t), 0.5f + 0.3f * std::cos(t * 1.3f)}, radius, {0.2f, 0.8f, 0.4f, 1});
  }
  benchmark::DoNotOptimize(surface->image().pixel(128, 128));
}
// Radii of the colouring activity's small, middle and large brushes and the lab's.
BENCHMARK(BM_BrushDab)->Arg(20)->Arg(45)->Arg(50)->Arg(80)->Unit(benchmark::kMicrosecond);

// The finger's whole painting step: the ray into a slime of 1,600 triangles, then the dab.
void BM_PaintUnderTheFinger(benchmark::State& state) {
  World world;
  GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 0, -10});
  Camera& camera = *cam.addComponent<Camera>();
  camera.setOrthographic(true);
  auto* painter = cam.addComponent<TexturePainter>();
  GameObject& slime = world.createObject("slime");
  slime.transform().setLocalScale({2.7f, 1.05f, 0.9f});
  std::string error;
  slime.addComponent<MeshFilter>()->setSharedMesh(MeshLibrary::find("PaintSlime", error), "PaintSlime");
  slime.addComponent<MeshRenderer>()->setSharedMaterial(SlimePalette::material(11));
  slime.addComponent<PaintableSurface>();
  Input::setScreenSize({kWidth, kHeight});
  world.frame(1.0 / 60);
  float t = 0;
  for (auto _ : state) {
    t += 0.05f;
    benchmark::DoNotOptimize(painter->paintAt(camera.worldToScreenPoint({std::sin(t), 0.3f * std::cos(t), 0}).xy()));
  }
}
BENCHMARK(BM_PaintUnderTheFinger)->Unit(benchmark::kMicrosecond);

double processCpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

class LabWithBeads {
 public:
  LabWithBeads() {
    Time::reset();
    Input::reset();
    Input::setScreenSize({kWidth, kHeight});
    Store::open(":memory:");
    Session::reset();
    std::string error;
    SceneManager::loadBuildList(error);
    world_ = std::make_unique<World>();
    // The sound manager the splash leaves alive: the lab plays its clips on it.
    for (const std::string& name : SceneManager::keptFromStart())
      if (GameObject* kept = Resources::instantiate(name)) kept->setKeepAcrossLoads(true);
    selection_scene::selectionVal = 3;
    SceneManager::loadScene("scene_1");
    world_->frame(1.0 / 60);
    GameObject* labObject = world_->find("Scene1");
    lab_ = labObject ? labObject->getComponent<scene_1>() : nullptr;
    if (!lab_) return;
    lab_->selectClr(3);
    // The three bags have poured and left, as each does when its pour is done (they stay in the
    // scene, carried off the screen).
    for (const auto& bag : lab_->allObj) lab::playTween(bag, "move_2");
    // The balloon comes to its place over the bowl, as the tap on it brings it.
    lab::playTween(lab_->baloon, "move_1");
    for (int i = 0; i < 90; ++i) world_->frame(1.0 / 60);
    // 200 beads poured in and left to settle, as at the end of the bead step.
    for (int i = 0; i < 200; ++i) {
      lab_->create_orbeez();
      world_->frame(1.0 / 60);  // a bead a frame: the thickest stream held beads give
    }
    for (int i = 0; i < 240; ++i) world_->frame(1.0 / 60);
    lab_->startRoutine("active_btns");
    for (int i = 0; i < 150; ++i) world_->frame(1.0 / 60);
    slimeCentre_ = world_->find("final slime")->transform().position();
    Input::setPointer(Camera::main()->worldToScreenPoint(slimeCentre_).xy());
    Input::setPointerButton(0, true);
  }
  bool ready() const { return lab_ != nullptr; }

  // `handOver`: then hands the frame to the GL as the game's loop does after each frame (a flush,
  // and a wait while two frames are still being drawn); without it the software GL keeps the
  // frames' draws queued until something in them makes it draw.
  void frame(bool handOver) {
    t_ += 1.0f / 60.0f;
    const Vec3 finger = slimeCentre_ + Vec3{0.9f * std::sin(t_ * 2), 0.25f * std::cos(t_ * 3), -0.5f};
    Input::setPointer(Camera::main()->worldToScreenPoint(finger).xy());
    world_->frame(1.0 / 60);
    world_->system<RenderSystem>()->drawWith(output().device);
    if (handOver) output().window.swapBuffers();
  }
  int sleepingBeads() const {
    GameObject* pile = world_->find("orbiz_p");
    int n = 0;
    if (pile)
      for (int i = 0; i < pile->transform().childCount(); ++i)
        if (auto* body = pile->transform().child(i)->gameObject().getComponent<Rigidbody>()) n += body->isSleeping();
    return n;
  }
  int beads() const {
    GameObject* pile = world_->find("orbiz_p");
    return pile ? pile->transform().childCount() : 0;
  }

 private:
  std::unique_ptr<World> world_;
  scene_1* lab_ = nullptr;
  Vec3 slimeCentre_;
  float t_ = 0;
};

// `reuseBackdrop` false copies the picture behind the slime every frame, to show what keeping
// it saves. "copyingFrames": the share of frames that copied it.
void runLabFrames(benchmark::State& state, bool reuseBackdrop, bool handOver = false) {
  if (!output().status) {
    state.SkipWithError(output().status.message.c_str());
    return;
  }
  RenderDevice& device = output().device;
  device.setBackdropReuse(reuseBackdrop);
  LabWithBeads lab;
  if (!lab.ready()) {
    state.SkipWithError("the lab scene did not load");
    return;
  }
  const double cpuBefore = processCpuSeconds();
  int copyingFrames = 0;
  for (auto _ : state) {
    lab.frame(handOver);
    copyingFrames += device.lastFrameStats().backdropPixels > 0;
  }
  const double frames = static_cast<double>(state.iterations());
  const double cpuPerFrame = (processCpuSeconds() - cpuBefore) / frames;
  // With the rasterizer's threads: steadier than wall time on a busy machine.
  state.counters["allThreadsMs"] = cpuPerFrame * 1000.0;
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["beads"] = lab.beads();
  state.counters["asleep"] = lab.sleepingBeads();
  state.counters["draws"] = device.lastFrameStats().drawCalls;
  state.counters["tris"] = static_cast<double>(device.lastFrameStats().meshTriangles);
  state.counters["backdropPx"] = static_cast<double>(device.lastFrameStats().backdropPixels);
  state.counters["copyingFrames"] = copyingFrames / frames;
  device.setBackdropReuse(true);
}

void BM_LabFramePaintingAndSquishingOverBeads(benchmark::State& state) { runLabFrames(state, true); }
BENCHMARK(BM_LabFramePaintingAndSquishingOverBeads)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_LabFrameCopyingTheBackdropEveryFrame(benchmark::State& state) { runLabFrames(state, false); }
BENCHMARK(BM_LabFrameCopyingTheBackdropEveryFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The same frames, each handed over as the game's loop does.
void BM_LabFrameHandedOverAsTheGameDoes(benchmark::State& state) { runLabFrames(state, true, true); }
BENCHMARK(BM_LabFrameHandedOverAsTheGameDoes)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_LabFrameHandedOverCopyingTheBackdropEveryFrame(benchmark::State& state) { runLabFrames(state, false, true); }
BENCHMARK(BM_LabFrameHandedOverCopyingTheBackdropEveryFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
