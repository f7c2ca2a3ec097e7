#pragma once
// Mono sample buffers and the operations every recipe shares: placing sounds in time, fades,
// level, and turning a rendered stretch into a seamless loop.

#include <cmath>
#include <cstddef>
#include <vector>

namespace sfxgen {

using Signal = std::vector<float>;

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

inline std::size_t framesFor(float seconds, int rate) {
  return seconds > 0.0f ? static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))) : 0;
}

inline float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// Mixes `src` into `dst` starting at `offset`, growing `dst` when `src` runs past its end.
void addAt(Signal& dst, const Signal& src, std::size_t offset, float gain = 1.0f);
// Mixes `src` into `dst` with wrap-around, so a tail that passes the end sounds at the start: loops.
void addCircular(Signal& dst, const Signal& src, std::size_t offset, float gain = 1.0f);

float peakOf(const Signal& s);
void normalisePeak(Signal& s, float peakDb);
void fadeEdges(Signal& s, std::size_t inFrames, std::size_t outFrames);
void highPass(Signal& s, float cutoffHz, int rate);
void removeMean(Signal& s);
// Drops the quiet end of a one-shot (below `thresholdDb` of its peak), keeping `keepFrames` of tail.
void trimQuietTail(Signal& s, float thresholdDb, std::size_t keepFrames);
// `s` holds `length` frames plus an overlap; the overlap is blended into the start (equal power,
// for noisy sounds), so the last frame of the result runs on into the first.
void crossfadeIntoLoop(Signal& s, std::size_t length);

// Seconds from the start of the sample at index i.
inline float timeOf(std::size_t i, int rate) { return static_cast<float>(i) / static_cast<float>(rate); }

}  // namespace sfxgen
