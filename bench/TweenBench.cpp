// Cost of the tween step (frame step 7) with 10,000 running tweens, per tween.

#include <benchmark/benchmark.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

constexpr int kTweens = 10000;
constexpr double kFrameStep = 1.0 / 60;

using MakeTween = std::function<void(GameObject&, int)>;

// The step benchmarks call animate() directly and not World::frame, so the clock is moved by hand,
// 1/60 s per iteration; with a still clock the animations would not progress.
void nextFrameTime() {
  TimeState& t = Time::state();
  ++t.frameCount;
  t.time += kFrameStep;
  t.unscaledTime += kFrameStep;
}

// A rate is items per second and inverting it gives seconds per item: 100 iterations over 10,000
// tweens in 1 s make 1,000,000 items, so per_item reads 1 microsecond.
void perItem(benchmark::State& state, int items) {
  state.SetItemsProcessed(state.iterations() * items);
  state.counters["per_item"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The library may call this several times with different iteration counts, so each call resets
// time and input and builds its own world; object creation and the first two frames stay outside
// the timed loop.
void TweenStep(benchmark::State& state, const MakeTween& make) {
  Time::reset();
  Input::reset();
  World world;
  for (int i = 0; i < kTweens; ++i) make(world.createObject("Tweened"), i);
  world.frame(kFrameStep);
  world.frame(kFrameStep);  // merged and started
  TweenSystem& tweens = *world.system<TweenSystem>();
  for (auto _ : state) {
    nextFrameTime();
    tweens.animate();
  }
  perItem(state, kTweens);
}

// Looping forever keeps the number of running tweens constant however long the run lasts. The
// index spreads durations from 0.5 to 0.599 s, so the turns do not all fall on one frame: i = 150
// gives y = 3 and 0.55 s.
void localMove(GameObject& o, int i) {
  Tween::moveLocalTo(o, {1, static_cast<float>(i % 7), 0}, 0.5f + 0.001f * static_cast<float>(i % 100))
      .loops(kLoopForever, LoopMode::Yoyo);
}

// With 10,000 objects, cases 0 to 3 get 1,667 tweens each and cases 4 and 5 get 1,666.
void mixed(GameObject& o, int i) {
  switch (i % 6) {
    case 0: localMove(o, i); break;
    case 1: Tween::scaleTo(o, 1.2f, 0.4f).ease(Ease::InCirc).loops(kLoopForever, LoopMode::Yoyo); break;
    case 2: Tween::rotateBy(o, {0, 0, 30}, 0.3f, Space::Self).ease(Ease::InOutQuint).loops(kLoopForever, LoopMode::Yoyo); break;
    case 3: Tween::punchScale(o, {0.05f, 0.05f, 0.05f}, 0.5f, 2, 1).loops(kLoopForever); break;
    case 4: Tween::jumpLocalTo(o, {1, 0, 0}, 2, 1, 0.5f).ease(Ease::OutBounce).loops(kLoopForever, LoopMode::Yoyo); break;
    case 5: Tween::rotateTo(o, {0, 0, 180}, 1).ease(Ease::OutElastic).loops(kLoopForever, LoopMode::Restart); break;
  }
}

// A world with children under each tweened object: moving a parent marks its subtree.
void localMoveWithChild(GameObject& o, int i) {
  // The child has no tween of its own, so perItem still divides by 10,000, and the difference from
  // plain localMove is the cost of having a child.
  GameObject& child = o.world().createObject("Child");
  child.transform().setParent(&o.transform(), false);
  localMove(o, i);
}

// Times World::frame itself, so per_item here also carries a share of everything else a frame
// does.
void WholeFrame(benchmark::State& state) {
  Time::reset();
  Input::reset();
  World world;
  for (int i = 0; i < kTweens; ++i) mixed(world.createObject("Tweened"), i);
  world.frame(kFrameStep);
  world.frame(kFrameStep);
  for (auto _ : state) world.frame(kFrameStep);
  perItem(state, kTweens);
}

void AnimatorStep(benchmark::State& state) {
  constexpr int kAnimators = 1000;
  AnimationLibrary::define("BenchStir", nlohmann::json::parse(R"({"clip": {"length": 1, "loop": true,
      "curves": [{"property": "rotation.z", "keys": [[0, 0], [0.5, 20], [1, 0]]},
                 {"property": "position", "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]], [1, [0, 0, 0]]]}]}})"));
  // Mix defaults to true and is never changed here, so the condition from Idle to Stir holds from
  // the start and the one back never does.
  AnimationLibrary::define("BenchMixer", nlohmann::json::parse(R"({"controller": {
      "parameters": [{"name": "Mix", "type": "bool", "default": true}],
      "states": [{"name": "Idle"}, {"name": "Stir", "clip": "BenchStir"}],
      "transitions": [{"from": "Idle", "to": "Stir", "conditions": [{"param": "Mix", "is": true}]},
                      {"from": "Stir", "to": "Idle", "conditions": [{"param": "Mix", "is": false}]}]}})"));
  Time::reset();
  Input::reset();
  World world;
  const AnimatorController& controller = AnimationLibrary::controller("BenchMixer");
  for (int i = 0; i < kAnimators; ++i) world.createObject("Hand").addComponent<Animator>()->setController(&controller);
  world.frame(kFrameStep);
  world.frame(kFrameStep);
  AnimationSystem* animation = world.system<AnimationSystem>();
  for (auto _ : state) {
    nextFrameTime();
    animation->animate();
  }
  perItem(state, kAnimators);
}

}  // namespace

BENCHMARK_CAPTURE(TweenStep, localMove, MakeTween(localMove))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TweenStep, localMoveWithChild, MakeTween(localMoveWithChild))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TweenStep, mixedKinds, MakeTween(mixed))->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnimatorStep)->Unit(benchmark::kMicrosecond);
