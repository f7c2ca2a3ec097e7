// Cost of the software mixer: N voices mixed for one second of 44.1 kHz stereo, in device-sized
// blocks. One iteration is one second of audio, so the time column reads as ms per second of audio.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

using namespace platform;

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

std::shared_ptr<const AudioClip> toneClip(int channels, float hz) {
  std::vector<float> samples(static_cast<std::size_t>(2 * kRate * channels));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = 0.1f * std::sin(6.2831853f * hz * static_cast<float>(i / static_cast<std::size_t>(channels)) / kRate);
  }
  return std::make_shared<const AudioClip>("tone", kRate, channels, std::move(samples));
}

// Looping voices at assorted pitches, so every one stays busy and interpolates, like a busy scene.
void BM_MixOneSecond(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  Mixer mixer(kRate, voices);
  const auto mono = toneClip(1, 440.0f);
  const auto stereo = toneClip(2, 330.0f);
  for (int v = 0; v < voices; ++v) {
    mixer.play(v % 4 == 0 ? stereo : mono, {.volume = 0.5f, .pitch = 0.8f + 0.01f * static_cast<float>(v), .loop = true});
  }
  std::vector<float> out(2 * kBlock);
  for (auto _ : state) {
    for (int done = 0; done < kRate; done += kBlock) {
      mixer.mix(out.data(), std::min(kBlock, kRate - done));
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kRate);  // frames mixed per second of CPU
}

}  // namespace

BENCHMARK(BM_MixOneSecond)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);
