// The glow worked out on the CPU from a 720p picture's quarter-size copy (320x180 texels): a
// pastel room with a few white highlights, the room all above the soft knee (as with the recipe
// scenes' glow button), and a picture with nothing bright at all.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/gpu/GlowFilter.h"

using namespace platform;

namespace {

constexpr int kQuarterWidth = 320, kQuarterHeight = 180;

std::vector<uint8_t> picture(uint8_t room, bool highlights) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kQuarterHeight; ++y)
    for (int x = 0; x < kQuarterWidth; ++x) {
      const bool highlight = highlights && (x / 16 + y / 12) % 7 == 0;
      const uint8_t level = highlight ? 255 : static_cast<uint8_t>(room + (x + y) % 24);
      rgba.insert(rgba.end(), {level, static_cast<uint8_t>(level - 20), level, 255});
    }
  return rgba;
}

void filterFrames(benchmark::State& state, const std::vector<uint8_t>& quarter) {
  GlowFilter filter;
  for (auto _ : state) {
    filter.run(quarter.data(), kQuarterWidth, kQuarterHeight, kQuarterWidth / 2, kQuarterHeight / 2, {true, 0.6f, 1.0f, 1.0f});
    benchmark::DoNotOptimize(filter.glow().data());
  }
}

void BM_GlowFilterRoomWithHighlights(benchmark::State& state) { filterFrames(state, picture(150, true)); }
void BM_GlowFilterNothingBright(benchmark::State& state) { filterFrames(state, picture(40, false)); }

BENCHMARK(BM_GlowFilterRoomWithHighlights)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlowFilterNothingBright)->Unit(benchmark::kMicrosecond);

}  // namespace
