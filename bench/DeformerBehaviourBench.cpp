// One frame of a MeshDeformer body on a 10,242-vertex sphere as the game runs it: through the
// behaviour (tuning handed over, Time read, the body's x scale read) and through a whole world
// frame with a touch input pressing it, next to the bare core frame of DeformerBench.

#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "PerVertex.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/mesh/MeshLibrary.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "slime_body/MeshDeformer.h"
#include "slime_body/MeshDeformerMultiInput.h"

using platform::Camera;
using platform::GameObject;
using platform::Input;
using platform::World;

namespace {

struct SlimeScene {
  std::unique_ptr<World> world;
  MeshDeformer* body = nullptr;

  explicit SlimeScene(bool withInput) {
    platform::Time::reset();
    Input::reset();
    world = std::make_unique<World>();
    GameObject& cam = world->createObject("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<Camera>()->setOrthographic(true);
    if (withInput) cam.addComponent<MeshDeformerMultiInput>();
    GameObject& slime = world->createObject("Slime");
    slime.transform().setLocalScale({1.5f, 1.5f, 1.5f});
    std::string error;
    slime.addComponent<platform::MeshFilter>()->setSharedMesh(platform::MeshLibrary::find("Icosphere5", error), "Icosphere5");
    slime.addComponent<platform::SphereCollider>();
    body = slime.addComponent<MeshDeformer>();
    body->damping = 0;  // keeps wobbling, as DeformerBench's bodies do
    world->frame(1.0 / 60);
    for (int i = 0; i < 10; ++i) body->AddDeformingForce({0.05f, 0.8f, 0.1f}, 10);
  }
};

using bench::perVertex;

// The behaviour's own update: what a frame of the body costs the game.
void BehaviourFrame(benchmark::State& state) {
  SlimeScene scene(false);
  const size_t before = bench::AllocationCounter::allocations();
  for (auto _ : state) scene.body->update();
  state.counters["allocations"] = double(bench::AllocationCounter::allocations() - before);
  perVertex(state, scene.body->core().vertexCount());
}

// A whole world frame: a finger held on the slime (one ray, one press of every vertex), the
// body's frame, and the rest of the engine's frame around them.
void PressedWorldFrame(benchmark::State& state) {
  SlimeScene scene(true);
  Input::setPointer(Camera::main()->worldToScreenPoint({0, 0, 0}).xy());
  Input::setPointerButton(0, true);
  scene.world->frame(1.0 / 60);
  const size_t before = bench::AllocationCounter::allocations();
  for (auto _ : state) scene.world->frame(1.0 / 60);
  state.counters["allocations"] = double(bench::AllocationCounter::allocations() - before);
  perVertex(state, scene.body->core().vertexCount());
}

}  // namespace

BENCHMARK(BehaviourFrame);
BENCHMARK(PressedWorldFrame);
