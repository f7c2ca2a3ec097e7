// Frame time of a busy scene at 1280x720 off screen: 200 sprites, two 10,000-vertex slime
// bodies reshaped every frame as a soft body would, 2,000 particles, bloom. Variants drop one
// part at a time to show where the time goes, and one renders the world at 75% size (UI and
// output stay 1280x720). Software GL uses LP_NUM_THREADS rasteriser threads (2 unless set, to
// match a 2-core machine); run under `taskset -c A,B` (two idle cores) to hold the whole
// process to 2 cores. The "fps" counter is frames per wall-clock second, "tris" the slime
// triangles drawn after choosing detail levels, "straight" whether the frame went straight into
// the window (no bloom) rather than through the scene target, "cpu_ms" the process's CPU time a
// frame (all threads).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "OffscreenOutput.h"
#include "platform/gpu/RenderDevice.h"
#include "platform/mesh/NormalRecalculator.h"
#include "platform/mesh/UvSphere.h"
#include "platform/window/Window.h"

namespace platform {
namespace {

using bench::kHeight;
using bench::kWidth;

// kHighlights: a pastel backdrop below the bloom threshold with a dozen white stickers, so only
// those glow (as in the game's scenes); without it the backdrop itself is bright enough to glow
// all over, the most bloom can cost.
enum Part : unsigned { kSprites = 1, kSlimes = 2, kParticles = 4, kBloom = 8, kAll = 15, kHighlights = 16 };

struct BenchScene {
  Window window;
  RenderDevice device;
  RenderStatus status;
  MeshData slimes[2];
  std::vector<Vec3> rest[2];
  NormalRecalculator normals[2];  // as the game's soft bodies recompute theirs
  std::vector<ParticleInstance> particles;
  std::vector<TextureId> spriteTextures;
  TextureId whiteSticker;
  FrameDrawList frame;
  float time = 0;

  BenchScene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    status = window.create(WindowConfig::offscreenOfSize(kWidth, kHeight));
    if (status) status = device.init(kWidth, kHeight);
    if (!status) return;
    // As the game does: present into the window's framebuffer (here the hidden window's).
    device.useWindowOutput(kWidth, kHeight);
    for (int i = 0; i < 4; ++i) spriteTextures.push_back(device.textures().createPacked(stickerImage(i)));
    whiteSticker = device.textures().createPacked(stickerImage(0, {255, 255, 255}));
    for (int i = 0; i < 2; ++i) {
      slimes[i] = makeUvSphere({1.0f, 140, 70});  // 10,011 vertices
      rest[i] = slimes[i].positions;
    }
    for (int i = 0; i < 2000; ++i) {
      const float a = static_cast<float>(i) * 2.39996f, r = 0.5f + 4.5f * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
      particles.push_back({{r * std::cos(a), 0.3f + 3 * std::fmod(static_cast<float>(i) * 0.377f, 1.0f), r * std::sin(a)},
                           0.12f, {1, 0.8f, 0.4f + 0.6f * std::fmod(static_cast<float>(i) * 0.13f, 1.0f), 0.85f}, 0});
    }
  }

  static Image stickerImage(int variant, Rgba8 colour = {}) {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float dx = (static_cast<float>(x) - 31.5f) / 32, dy = (static_cast<float>(y) - 31.5f) / 32;
        const float d = std::sqrt(dx * dx + dy * dy);
        const uint8_t a = static_cast<uint8_t>(std::clamp((1 - d) * 8, 0.0f, 1.0f) * 255);
        if (colour.r || colour.g || colour.b)
          image.setPixel(x, y, {colour.r, colour.g, colour.b, a});
        else
          image.setPixel(x, y, {static_cast<uint8_t>(120 + variant * 40), 200, static_cast<uint8_t>(255 - variant * 50), a});
      }
    return image;
  }

  // What a soft body does each frame: move every vertex, recompute normals, mark the mesh.
  void reshapeSlimes() {
    time += 1.0f / 60.0f;
    for (int i = 0; i < 2; ++i) {
      MeshData& m = slimes[i];
      for (size_t v = 0; v < m.positions.size(); ++v) {
        const Vec3 p = rest[i][v];
        const float wobble = 1 + 0.08f * std::sin(p.y * 5 + time * 4 + static_cast<float>(i)) * std::cos(p.x * 4 - time * 3);
        m.positions[v] = {p.x * wobble, p.y * (0.8f + 0.05f * std::sin(time * 2)), p.z * wobble};
      }
      normals[i].recalculate(m);
    }
  }

  void fill(unsigned parts) {
    frame.clearItems();
    frame.cameras.resize(1);
    CameraPass& pass = frame.cameras[0];
    pass.camera.projection = Mat4::perspective(45, static_cast<float>(kWidth) / kHeight, 0.1f, 100);
    pass.camera.view = Mat4::trs({0, 2, -9}, Quat::euler(10, 0, 0), {1, 1, 1}).inverse();
    pass.camera.clearColor = {1.0f, 0.9f, 0.95f, 1};
    pass.camera.bloom.enabled = (parts & kBloom) != 0;
    if (parts & kHighlights) {
      pass.camera.clearColor = {0.99f, 0.91f, 0.95f, 1};  // the Showcase's backdrop
      pass.camera.bloom.threshold = 0.97f;
      for (int i = 0; i < 12; ++i) {
        SpriteItem s;
        s.texture = whiteSticker;
        const float a = static_cast<float>(i) * 0.5236f;
        s.world = Mat4::translation({5 * std::cos(a), 2 + 2.5f * std::sin(a), 4});
        s.size = {0.6f, 0.6f};
        pass.sprites.push_back(s);
      }
    }
    if (parts & kSprites)
      for (int i = 0; i < 200; ++i) {
        SpriteItem s;
        s.texture = spriteTextures[static_cast<size_t>(i % 4)];
        const float x = -7 + 14 * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
        const float y = -2 + 8 * std::fmod(static_cast<float>(i) * 0.377f, 1.0f);
        s.world = Mat4::trs({x, y, 3 + static_cast<float>(i % 5)}, Quat::euler(0, 0, static_cast<float>(i) * 7), {1, 1, 1});
        s.size = {0.8f, 0.8f};
        s.sortingLayer = i < 20 ? -1 : 1;
        s.order = i % 7;
        pass.sprites.push_back(s);
      }
    if (parts & kSlimes)
      for (int i = 0; i < 2; ++i) {
        MeshItem m;
        m.mesh = &slimes[i];
        m.world = Mat4::trs({i == 0 ? -1.6f : 1.6f, 1, 0}, Quat::identity(), {1.3f, 1.3f, 1.3f});
        m.material.shading = ShadingKind::Slime;
        m.material.transparent = true;
        m.material.color = i == 0 ? Color{0.3f, 0.85f, 0.8f, 0.7f} : Color{0.95f, 0.45f, 0.75f, 0.7f};
        pass.meshes.push_back(m);
      }
    if (parts & kParticles) {
      ParticleBatch b;
      b.particles = particles;
      b.sortPosition = {0, 1, -2};
      pass.particles.push_back(b);
    }
  }
};

BenchScene& scene() {
  static std::unique_ptr<BenchScene> shared = std::make_unique<BenchScene>();
  return *shared;
}

// CPU time of the whole process, the rasteriser's threads included: on a shared machine it
// varies less than the wall clock, and says what a frame costs the cores it runs on.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void runFrames(benchmark::State& state, unsigned parts, bool reshape, float renderScale = 1.0f) {
  BenchScene& s = scene();
  if (!s.status) {
    state.SkipWithError(s.status.message.c_str());
    return;
  }
  const int width = static_cast<int>(kWidth * renderScale), height = static_cast<int>(kHeight * renderScale);
  if (RenderStatus resized = s.device.resize(width, height); !resized) {
    state.SkipWithError(resized.message.c_str());
    return;
  }
  const double cpuBefore = processCpuMs();
  for (auto _ : state) {
    if (reshape) s.reshapeSlimes();
    s.fill(parts);
    s.device.render(s.frame);
    glFinish();  // the frame is only done when the software rasteriser is
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] = (processCpuMs() - cpuBefore) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["draws"] = s.device.lastFrameStats().drawCalls;
  state.counters["tris"] = static_cast<double>(s.device.lastFrameStats().meshTriangles);
  state.counters["straight"] = s.device.lastFrameStats().straightToWindow;
  if (parts == kAll && reshape && renderScale == 1.0f) {
    std::filesystem::create_directories(std::string(SLIME_BINARY_DIR) + "/screenshots");
    s.device.saveScreenshot(std::string(SLIME_BINARY_DIR) + "/screenshots/bench.png");
  }
}

void BM_FullFrame(benchmark::State& state) { runFrames(state, kAll, true); }
void BM_WithoutBloom(benchmark::State& state) { runFrames(state, kAll & ~kBloom, true); }
void BM_FullFrameAt75Percent(benchmark::State& state) { runFrames(state, kAll, true, 0.75f); }
void BM_SlimesStill(benchmark::State& state) { runFrames(state, kAll, false); }
void BM_SpritesOnly(benchmark::State& state) { runFrames(state, kSprites, false); }
void BM_SlimesOnly(benchmark::State& state) { runFrames(state, kSlimes, true); }
void BM_ParticlesOnly(benchmark::State& state) { runFrames(state, kParticles, false); }
void BM_BloomOnly(benchmark::State& state) { runFrames(state, kBloom, false); }
void BM_EmptyFrame(benchmark::State& state) { runFrames(state, 0, false); }
void BM_HighlightsWithBloom(benchmark::State& state) { runFrames(state, kHighlights | kBloom, false); }
void BM_HighlightsWithoutBloom(benchmark::State& state) { runFrames(state, kHighlights, false); }

void BM_SoftBodyReshapeOnly(benchmark::State& state) {
  BenchScene& s = scene();
  for (auto _ : state) s.reshapeSlimes();
}

BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_WithoutBloom)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_FullFrameAt75Percent)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_SlimesStill)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_SpritesOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_SlimesOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ParticlesOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_BloomOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_HighlightsWithBloom)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_HighlightsWithoutBloom)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_SoftBodyReshapeOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace
}  // namespace platform
