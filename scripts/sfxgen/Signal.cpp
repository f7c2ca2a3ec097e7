/*
 * Mixes, levels, filters and trims sample buffers in place. The functions keep no state between
 * calls, so the caller decides their order, and the mixing functions add to what the destination
 * already holds.
 */
#include "Signal.h"

#include <algorithm>
#include <numeric>

#include "OnePole.h"

namespace sfxgen {

void addAt(Signal& dst, const Signal& src, std::size_t offset, float gain) {
  // Placing 50 frames at offset 80 in a buffer of 100 grows it to 130; any gap before the offset
  // is silence.
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

void addCircular(Signal& dst, const Signal& src, std::size_t offset, float gain) {
  if (dst.empty()) return;
  // A source longer than the loop wraps repeatedly and layers over itself.
  for (std::size_t i = 0; i < src.size(); ++i) dst[(offset + i) % dst.size()] += gain * src[i];
}

float peakOf(const Signal& s) {
  float peak = 0.0f;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  return peak;
}

void normalisePeak(Signal& s, float peakDb) {
  const float peak = peakOf(s);
  // Silence has no gain that would reach the target, so it is left as it is.
  if (peak <= 0.0f) return;
  const float gain = dbToGain(peakDb) / peak;
  for (float& x : s) x *= gain;
}

void fadeEdges(Signal& s, std::size_t inFrames, std::size_t outFrames) {
  inFrames = std::min(inFrames, s.size());
  outFrames = std::min(outFrames, s.size());
  for (std::size_t i = 0; i < inFrames; ++i) {
    s[i] *= std::sin(0.5f * kPi * static_cast<float>(i) / static_cast<float>(inFrames));
  }
  for (std::size_t i = 0; i < outFrames; ++i) {
    // Counted back from the end, so the very last sample is multiplied by 0, like the first one in
    // the fade-in.
    s[s.size() - 1 - i] *= std::sin(0.5f * kPi * static_cast<float>(i) / static_cast<float>(outFrames));
  }
}

void highPass(Signal& s, float cutoffHz, int rate) {
  OnePole lp;
  lp.set(cutoffHz, rate);
  for (float& x : s) x = lp.high(x);
}

void removeMean(Signal& s) {
  if (s.empty()) return;
  // Summed in double because a float total loses small samples in a long buffer.
  const double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
  for (float& x : s) x -= static_cast<float>(mean);
}

void trimQuietTail(Signal& s, float thresholdDb, std::size_t keepFrames) {
  const float threshold = peakOf(s) * dbToGain(thresholdDb);
  auto last = std::find_if(s.rbegin(), s.rend(), [threshold](float x) { return std::fabs(x) > threshold; });
  // This is the index of the last loud sample plus one, or 0 for silence, which then keeps at most
  // keepFrames.
  const auto audible = static_cast<std::size_t>(s.rend() - last);
  s.resize(std::min(s.size(), audible + keepFrames));
}

void crossfadeIntoLoop(Signal& s, std::size_t length) {
  if (s.size() <= length) return;
  const std::size_t overlap = std::min(s.size() - length, length);
  for (std::size_t i = 0; i < overlap; ++i) {
    const float phase = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(overlap);
    // At i = 0 the result is s[length], the sample that originally followed s[length - 1], so the
    // seam continues the waveform.
    s[i] = s[i] * std::sin(phase) + s[length + i] * std::cos(phase);
  }
  s.resize(length);
}

}  // namespace sfxgen
