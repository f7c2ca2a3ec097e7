// Physics costs: ray casts among many colliders, and a physics step with many falling bodies.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

// The same scattering on every run.
class Scatter {
 public:
  float next(float low, float high) {
    // The unsigned 64-bit arithmetic wraps by definition, so the sequence is the same on every
    // platform.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 24 bits divided by 2^24 fit a float exactly, so unit runs from 0 up to but not
    // including 1; 0.5 between -20 and 20 gives 0.
    float unit = static_cast<float>(state_ >> 40) / static_cast<float>(1 << 24);
    return low + (high - low) * unit;
  }

 private:
  uint64_t state_ = 12345;
};

// Time and Input are shared by the whole process, so each benchmark clears what the one before it
// left there.
void freshTime() {
  Time::reset();
  Input::reset();
}

// 500 boxes scattered in front of a camera at the origin; rays in random directions ahead.
void BM_RaycastAmong500Colliders(benchmark::State& state) {
  freshTime();
  World world;
  Scatter scatter;
  for (int i = 0; i < 500; ++i) {
    GameObject& o = world.createObject("Piece");
    o.transform().setPosition({scatter.next(-20, 20), scatter.next(-12, 12), scatter.next(5, 60)});
    o.transform().setEulerAngles({scatter.next(0, 90), scatter.next(0, 90), 0});
    float size = scatter.next(0.3f, 2);
    o.addComponent<BoxCollider>()->setSize({size, size, size});
  }
  // One frame runs before the timed loop, so first-frame work isn't charged to the ray casts.
  world.frame(0.02);
  std::vector<Vec3> directions;
  // With z at 1, a ray 60 units ahead is up to 24 to the side and 15 up or down, a little wider
  // than the scattered boxes.
  for (int i = 0; i < 1024; ++i) directions.push_back(Vec3{scatter.next(-0.4f, 0.4f), scatter.next(-0.25f, 0.25f), 1});
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    RaycastHit hit;
    // The mask wraps the index only because 1024 is a power of two: cast 1024 uses direction 0
    // again. Change the count and the mask together.
    hits += Physics::raycast({0, 0, 0}, directions[i++ & 1023], hit);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit share"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RaycastAmong500Colliders)->Unit(benchmark::kMicrosecond);

// 200 bodies (half balls, half boxes) falling in a heap onto a floor; restacked every 3 s.
void BM_FixedStepWith200FallingBodies(benchmark::State& state) {
  freshTime();
  World world;
  GameObject& floor = world.createObject("Floor");
  floor.transform().setPosition({0, -0.5f, 0});
  floor.addComponent<BoxCollider>()->setSize({40, 1, 40});
  std::vector<Rigidbody*> bodies;
  std::vector<Vec3> starts;
  for (int i = 0; i < 200; ++i) {
    GameObject& o = world.createObject("Piece");
    // Two layers of 10 by 10, with heights staggered by up to 0.6. Body 137 is column 7, row 3,
    // layer 1, so it starts at x 3.1, y 3 + 1.5 + 0.4 = 4.9, z -2.1.
    Vec3 start{static_cast<float>(i % 10) * 1.3f - 6, 3 + static_cast<float>(i / 100) * 1.5f + (i % 7) * 0.1f,
               static_cast<float>((i / 10) % 10) * 1.3f - 6};
    o.transform().setPosition(start);
    if (i % 2)
      o.addComponent<SphereCollider>()->setRadius(0.5f);
    else
      o.addComponent<BoxCollider>()->setSize({0.9f, 0.9f, 0.9f});
    bodies.push_back(o.addComponent<Rigidbody>());
    starts.push_back(start);
  }
  PhysicsSystem& physics = *world.system<PhysicsSystem>();
  int steps = 0;
  for (auto _ : state) {
    // Steps 150, 300 and so on restack first, with the clock paused; otherwise a long run would
    // mostly time a heap at rest.
    if (++steps % 150 == 0) {
      state.PauseTiming();
      for (size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->setPosition(starts[i]);
        bodies[i]->setRotation(Quat::identity());
        // Both velocities are cleared too, or the bodies would leave their starts with the speed
        // of the last fall.
        bodies[i]->setVelocity({});
        bodies[i]->setAngularVelocity({});
      }
      state.ResumeTiming();
    }
    // Stepped directly rather than through a world frame, so only the physics is timed.
    physics.fixedStep();
  }
}
BENCHMARK(BM_FixedStepWith200FallingBodies)->Unit(benchmark::kMillisecond);

}  // namespace
