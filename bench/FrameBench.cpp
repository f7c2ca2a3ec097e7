// The frame's own cost: empty updates and routine resumptions for 10,000 behaviours.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

class IdleBehaviour : public Behaviour {
 public:
  static void describe(TypeBuilder<IdleBehaviour>&) {}
  // Acts as a compiler barrier, so the otherwise empty body is not optimised away.
  void update() override { benchmark::ClobberMemory(); }
};
REGISTER_TYPE(IdleBehaviour);

class LoopingRoutine : public Behaviour {
 public:
  static void describe(TypeBuilder<LoopingRoutine>&) {}
  void start() override { startRoutine(Loop()); }
  Routine Loop() {
    // The loop has no exit, so the routine suspends again after each resumption and the load stays
    // constant however long the benchmark runs.
    for (;;) co_await nextFrame();
  }
};
REGISTER_TYPE(LoopingRoutine);

// Times whole frames of a world holding one B on each of count objects. Time and Input are static
// state shared between benchmarks, so both are reset before the world is built. The inverted rate
// divides time by frames and by count: a 1 ms frame with 10,000 behaviours reads as 100 ns.
template <class B>
void frameWith(benchmark::State& state) {
  Time::reset();
  Input::reset();
  const int count = static_cast<int>(state.range(0));
  auto world = std::make_unique<World>();
  for (int i = 0; i < count; ++i) world->createObject("b").addComponent<B>();
  world->frame(1.0 / 60);  // starts
  for (auto _ : state) world->frame(1.0 / 60);
  // Seconds per behaviour per frame (shown with an SI prefix, "n" for nanoseconds).
  state.counters["per_behaviour"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameEmptyUpdates(benchmark::State& state) { frameWith<IdleBehaviour>(state); }
void BM_FrameRoutineResumptions(benchmark::State& state) { frameWith<LoopingRoutine>(state); }

}  // namespace

BENCHMARK(BM_FrameEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRoutineResumptions)->Arg(10000)->Unit(benchmark::kMicrosecond);
