/*
 * Converts interleaved audio from one sample rate to another by walking the output frames, finding
 * where each one falls in the input and fitting a cubic through the four input frames around that
 * spot. The channels are computed separately but share one position, so they stay aligned. Equal
 * rates, no channels or no samples give back a plain copy.
 */
#include "platform/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {

namespace {

// Reads one channel's frame with the edges held, so interpolation near the ends stays inside the clip.
float heldSample(std::span<const float> samples, int channels, std::ptrdiff_t frame, std::ptrdiff_t frames, int channel) {
  frame = std::clamp<std::ptrdiff_t>(frame, 0, frames - 1);
  return samples[static_cast<std::size_t>(frame * channels + channel)];
}

// The curve passes through x0 at t = 0 and x1 at t = 1; xm1 and x2 only shape the slopes, so
// neighbouring spans join smoothly.
float hermite(float xm1, float x0, float x1, float x2, float t) {
  float c1 = 0.5f * (x1 - xm1);
  float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
  float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
  return ((c3 * t + c2) * t + c1) * t + x0;
}

}  // namespace

std::vector<float> resampleInterleaved(std::span<const float> samples, int channels, int fromRate, int toRate) {
  if (fromRate == toRate || channels <= 0 || samples.empty()) return {samples.begin(), samples.end()};
  const auto inFrames = static_cast<std::ptrdiff_t>(samples.size()) / channels;
  // Input frames per output frame: 22050 to 44100 gives 0.5, so 100 frames become 200 and output
  // frame 3 reads source 1.5, halfway between frames 1 and 2.
  const double ratio = static_cast<double>(fromRate) / toRate;
  const auto outFrames = static_cast<std::ptrdiff_t>(std::llround(static_cast<double>(inFrames) / ratio));
  std::vector<float> out(static_cast<std::size_t>(outFrames * channels));
  for (std::ptrdiff_t i = 0; i < outFrames; ++i) {
    double source = static_cast<double>(i) * ratio;
    auto base = static_cast<std::ptrdiff_t>(source);
    auto t = static_cast<float>(source - static_cast<double>(base));
    for (int c = 0; c < channels; ++c) {
      out[static_cast<std::size_t>(i * channels + c)] =
          hermite(heldSample(samples, channels, base - 1, inFrames, c), heldSample(samples, channels, base, inFrames, c),
                  heldSample(samples, channels, base + 1, inFrames, c), heldSample(samples, channels, base + 2, inFrames, c), t);
    }
  }
  return out;
}

}  // namespace platform
