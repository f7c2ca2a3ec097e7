// The slime body's per-vertex costs: a press and a whole frame (spring step, positions and
// normals written into the mesh), for the fast core and for the plain baseline, next to a memcpy
// of the bytes a frame touches. Every figure is per vertex.
//
// The bodies wobble undamped (damping 0, velocityModified 1), so each frame moves every vertex
// and nothing ever settles into subnormal numbers.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "AllocationCounter.h"
#include "DeformerBaseline.h"
#include "PerVertex.h"
#include "platform/mesh/Icosphere.h"
#include "platform/mesh/NormalRecalculator.h"
#include "slime_body/DeformerCore.h"

namespace {

using platform::Mat4;
using platform::MeshData;
using platform::Quat;
using platform::Vec3;
using slime::DeformerBaseline;
using slime::DeformerCore;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kForce = 10.0f;
const Mat4 kLocalToWorld = Mat4::trs({0.3f, 1.2f, 5.0f}, Quat::euler(10, 30, 5), {1.5f, 1.5f, 1.5f});
const Mat4 kWorldToLocal = kLocalToWorld.inverse();
// Just outside the top of the unit-diameter sphere, as a touch would place it.
const Vec3 kPress = kLocalToWorld.multiplyPoint3x4({0.05f, 0.55f, 0.1f});

MeshData sphere(const benchmark::State& state) { return platform::makeIcosphere(int(state.range(0)), 0.5f); }

template <typename Deformer>
void tuneForWobble(Deformer& d) {
  d.springForce = 20;
  d.damping = 0;
  d.velocityModified = 1;
  d.attenutedReducer = 1;
}

using bench::perVertex;

// Bytes one core frame reads or writes, each array counted once.
size_t bytesTouchedByCoreFrame(const MeshData& mesh) {
  platform::NormalRecalculator normals;
  normals.prepare(mesh);
  const platform::NormalPlan& plan = normals.plan();
  const size_t planBytes = (plan.fans().size() + plan.pairs().size() + plan.singles().size()) * sizeof(uint32_t);
  const size_t perVertex = 9 * sizeof(float)                                          // rest, displaced, velocity
                           + platform::NormalRecalculator::kSlotStride * sizeof(float)  // position, normal sum
                           + 2 * sizeof(Vec3);                                      // mesh positions, normals
  return mesh.vertexCount() * perVertex + planBytes;
}

void CoreForce(benchmark::State& state) {
  MeshData mesh = sphere(state);
  DeformerCore core;
  tuneForWobble(core);
  core.initialise(mesh);
  const size_t before = bench::AllocationCounter::allocations();
  for (auto _ : state) core.addDeformingForce(kPress, kForce, kWorldToLocal, kDt);
  state.counters["allocations"] = double(bench::AllocationCounter::allocations() - before);
  perVertex(state, mesh.vertexCount());
}

void BaselineForce(benchmark::State& state) {
  MeshData mesh = sphere(state);
  DeformerBaseline baseline;
  tuneForWobble(baseline);
  baseline.initialise(mesh);
  for (auto _ : state) baseline.addDeformingForce(kPress, kForce, kWorldToLocal, kDt);
  benchmark::DoNotOptimize(baseline.vertexVelocities.data());
  perVertex(state, mesh.vertexCount());
}

void CoreFrame(benchmark::State& state) {
  MeshData mesh = sphere(state);
  DeformerCore core;
  tuneForWobble(core);
  core.initialise(mesh);
  for (int i = 0; i < 10; ++i) core.addDeformingForce(kPress, kForce, kWorldToLocal, kDt);
  core.update(kDt, 1.5f);
  const size_t before = bench::AllocationCounter::allocations();
  for (auto _ : state) core.update(kDt, 1.5f);
  state.counters["allocations"] = double(bench::AllocationCounter::allocations() - before);
  state.counters["bytes_per_vertex"] = double(bytesTouchedByCoreFrame(mesh)) / double(mesh.vertexCount());
  perVertex(state, mesh.vertexCount());
}

void BaselineFrame(benchmark::State& state) {
  MeshData mesh = sphere(state);
  DeformerBaseline baseline;
  tuneForWobble(baseline);
  baseline.initialise(mesh);
  for (int i = 0; i < 10; ++i) baseline.addDeformingForce(kPress, kForce, kWorldToLocal, kDt);
  for (auto _ : state) baseline.update(kDt, 1.5f);
  benchmark::DoNotOptimize(mesh.normals.data());
  perVertex(state, mesh.vertexCount());
}

// What a frame would cost if it only had to move its bytes. The destination is offset by a cache
// line: with source and destination at the same page offset this machine's memcpy runs a third
// slower, and the reference should be the fast case.
void CopyFrameBytes(benchmark::State& state) {
  const MeshData mesh = sphere(state);
  const size_t bytes = bytesTouchedByCoreFrame(mesh);
  constexpr size_t kOffset = 64;
  std::vector<char> from(bytes, 1), to(bytes + kOffset, 0);
  for (auto _ : state) {
    std::memcpy(to.data() + kOffset, from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes_per_vertex"] = double(bytes) / double(mesh.vertexCount());
  perVertex(state, mesh.vertexCount());
}

// The normals' share of a frame, each way.
void CoreNormalsOnly(benchmark::State& state) {
  MeshData mesh = sphere(state);
  platform::NormalRecalculator normals;
  normals.recalculate(mesh);
  for (auto _ : state) normals.writeNormals(mesh);
  perVertex(state, mesh.vertexCount());
}

void BaselineNormalsOnly(benchmark::State& state) {
  MeshData mesh = sphere(state);
  std::vector<Vec3> sums;
  for (auto _ : state) DeformerBaseline::recalculateNormals(mesh, sums);
  benchmark::DoNotOptimize(mesh.normals.data());
  perVertex(state, mesh.vertexCount());
}

// Subdivision levels 4, 5 and 6: 2,562, 10,242 and 40,962 vertices.
void levels(benchmark::internal::Benchmark* b) { b->ArgName("level")->Arg(4)->Arg(5)->Arg(6); }

}  // namespace

BENCHMARK(CoreForce)->Apply(levels);
BENCHMARK(BaselineForce)->Apply(levels);
BENCHMARK(CoreFrame)->Apply(levels);
BENCHMARK(BaselineFrame)->Apply(levels);
BENCHMARK(CopyFrameBytes)->Apply(levels);
BENCHMARK(CoreNormalsOnly)->Apply(levels);
BENCHMARK(BaselineNormalsOnly)->Apply(levels);
