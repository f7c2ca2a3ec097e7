#pragma once
// Reports a benchmark's time per vertex beside its vertex count, so bodies of different sizes compare.

#include <benchmark/benchmark.h>

#include <cstddef>

namespace bench {

inline void perVertex(benchmark::State& state, std::size_t vertices) {
  state.counters["vertices"] = double(vertices);
  state.counters["per_vertex"] =
      benchmark::Counter(double(vertices), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace bench
