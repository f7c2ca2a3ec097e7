// Frames per second of a busy scene built from components and drawn through the render system
// at 1280x720 off screen: 200 sprites, two 10,000-vertex slime meshes reshaped every frame,
// 2,000 particles, bloom (and a variant without) and a small UI. Each iteration is one whole game frame (behaviours,
// particle simulation, gathering, drawing). As in RenderBench, software GL uses LP_NUM_THREADS
// threads (2 unless set). "fps" is frames per wall-clock second.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "OffscreenOutput.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/drawing/RenderSystem.h"
#include "platform/effects/BloomEffect.h"
#include "platform/gpu/RenderDevice.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/NormalRecalculator.h"
#include "platform/mesh/UvSphere.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"
#include "shell/SlimePalette.h"

namespace platform {
namespace {

using bench::kHeight;
using bench::kWidth;
using bench::output;

SpriteRef sprite(const char* name) {
  std::string error;
  SpriteRef s = SpriteLibrary::find(name, error);
  return s;
}

// What one slime needs to be reshaped each frame. The filter belongs to an object in the world, so
// it must not be used after the world is gone; rest is a copy that stays unchanged.
struct SlimeBody {
  MeshFilter* filter = nullptr;
  std::vector<Vec3> rest;
  NormalRecalculator normals;  // as the game's soft bodies recompute theirs
};

// Builds the scene once in its constructor, then advances and draws it one frame per call. The
// objects live in the world; only the slimes are also tracked here, because their vertices are
// rewritten from outside the component system.
class BusyScene {
 public:
  explicit BusyScene(bool bloom) : bloom_(bloom) {
    // The shared clock and input are reset and the screen size set before the world exists, so
    // nothing in it starts from the previous benchmark's state.
    Time::reset();
    Input::reset();
    Input::setScreenSize({kWidth, kHeight});
    world_ = std::make_unique<World>();
    addCamera();
    addSprites();
    addSlimes();
    addParticles();
    addUi();
  }

  void frame() {
    // The vertices change before the world's frame and the drawing, so each picture shows this
    // frame's shape.
    reshapeSlimes();
    // A fixed step rather than measured time: every frame simulates the same 1/60 s however slow
    // the machine is.
    world_->frame(1.0 / 60);
    world_->system<RenderSystem>()->drawWith(output().device);
  }

 private:
  void addCamera() {
    GameObject& cam = world_->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 2, -12});
    cam.addComponent<Camera>()->setBackgroundColor({0.99f, 0.9f, 0.95f, 1});
    if (bloom_) cam.addComponent<BloomEffect>()->threshold = 0.8f;
  }
  void addSprites() {
    const char* names[] = {"star", "heart", "slime_blob", "circle"};
    for (int i = 0; i < 200; ++i) {
      GameObject& o = world_->createObject("Sticker");
      // Twenty columns by ten rows, one unit apart: sticker 47 is column 7, row 2, so it sits at x
      // -3, y -1.
      o.transform().setPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 3, 2});
      o.transform().setLocalScale({0.6f, 0.6f, 1});
      auto& s = *o.addComponent<SpriteRenderer>();
      s.sprite = sprite(names[i % 4]);
      // Orders cycle by 7 and pictures by 4, so each order value holds a mix of all four pictures.
      s.order = i % 7;
    }
  }
  void addSlimes() {
    for (int i = 0; i < 2; ++i) {
      GameObject& o = world_->createObject("Slime");
      o.transform().setPosition({i == 0 ? -2.5f : 2.5f, 1, 0});
      auto* filter = o.addComponent<MeshFilter>();
      filter->setMesh(makeUvSphere({1.0f, 140, 70}));  // 10,011 vertices
      o.addComponent<MeshRenderer>()->setSharedMaterial(SlimePalette::material(static_cast<size_t>(i * 5)));
      // Copies the positions before the first reshape, while they are still the plain sphere.
      slimes_.push_back({filter, filter->mesh()->positions, {}});
    }
  }
  void addParticles() {
    GameObject& o = world_->createObject("Sparkles");
    auto& p = *o.addComponent<ParticleSystem>();
    p.maxParticles = 2000;
    p.rateOverTime = 1000;
    p.startLifetime = 2;  // 2,000 in flight once it settles
    p.coneAngle = 60;
    p.startSpeed = 2;
    p.gravityModifier = 0.1f;
  }
  void addUi() {
    GameObject& canvas = world_->createObject("Canvas");
    canvas.addComponent<ui::Canvas>();
    GameObject& bar = world_->createObject("Bar");
    bar.transform().setParent(&canvas.transform(), false);
    bar.addComponent<ui::RectTransform>()->sizeDelta = {600, 80};
    auto& fill = *bar.addComponent<ui::Image>();
    fill.sprite = sprite("bar_fill");
    fill.type = ui::ImageType::Filled;
    fill.fillAmount = 0.6f;
    bar.addComponent<ui::Text>()->text = "Slime Lab";
  }
  // Computes every vertex from its rest position, not from last frame's, so the distortion never
  // builds up.
  void reshapeSlimes() {
    time_ += 1.0f / 60.0f;
    for (size_t i = 0; i < slimes_.size(); ++i) {
      MeshData& m = *slimes_[i].filter->mesh();
      for (size_t v = 0; v < m.positions.size(); ++v) {
        const Vec3 p = slimes_[i].rest[v];
        // The factor stays between 0.92 and 1.08, so a vertex at x 0.5 moves between 0.46 and
        // 0.54. Adding i shifts the second body's wave by one radian, so the two don't move in
        // step.
        const float wobble = 1 + 0.08f * std::sin(p.y * 5 + time_ * 4 + static_cast<float>(i)) * std::cos(p.x * 4 - time_ * 3);
        m.positions[v] = {p.x * wobble, p.y * 0.85f, p.z * wobble};
      }
      // Only after the whole loop, since normals depend on neighbouring vertices having moved too.
      slimes_[i].normals.recalculate(m);
    }
  }

  bool bloom_;
  // Declared before slimes_, so it is destroyed after the entries that point into it.
  std::unique_ptr<World> world_;
  std::vector<SlimeBody> slimes_;
  // The wobble's own clock, moved on by 1/60 s per frame to match the step given to the world.
  float time_ = 0;
};

void runSceneFrames(benchmark::State& state, bool bloom) {
  // The first call to output() creates the window and device; if that failed, the benchmark is
  // skipped before a scene is built.
  if (!output().status) {
    state.SkipWithError(output().status.message.c_str());
    return;
  }
  BusyScene scene(bloom);
  // At 1,000 a second, each living 2 s, the count levels off after about 120 frames; the rest are
  // margin. The library may call this function several times while choosing an iteration count,
  // and each call builds and settles a new scene, untimed.
  for (int i = 0; i < 150; ++i) scene.frame();  // particles settle at 2,000
  for (auto _ : state) scene.frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // These counters describe the last frame drawn, not an average over the run.
  state.counters["particles"] = output().device.lastFrameStats().particles;
  state.counters["sprites"] = output().device.lastFrameStats().sprites;
  state.counters["tris"] = static_cast<double>(output().device.lastFrameStats().meshTriangles);
}

void BM_SceneFrameThroughRenderSystem(benchmark::State& state) { runSceneFrames(state, true); }
void BM_SceneFrameThroughRenderSystemWithoutBloom(benchmark::State& state) { runSceneFrames(state, false); }
// Real time is used because the rasteriser works on its own threads, which the default main-thread
// CPU time would leave out.
BENCHMARK(BM_SceneFrameThroughRenderSystem)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SceneFrameThroughRenderSystemWithoutBloom)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
}  // namespace platform
