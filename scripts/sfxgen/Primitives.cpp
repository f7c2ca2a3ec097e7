/*
 * Renders the short sounds that recipes scatter, plus a single sawtooth sample. The three event
 * functions return a fresh buffer that starts at its own time zero, leaving placement and gain to
 * the caller. Only the noise grain uses random numbers, one draw per sample from the caller's
 * generator.
 */
#include "Primitives.h"

#include <cmath>

#include "Envelope.h"
#include "Svf.h"

namespace sfxgen {

Signal bubble(const BubbleShape& shape, int rate) {
  const std::size_t n = framesFor(shape.attackSeconds + 7.0f * shape.decaySeconds, rate);
  Signal out(n);
  const float ratio = shape.endHz / shape.startHz;
  float phase = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    // The floor on the sweep time prevents 0 / 0 at the first sample when the sweep is 0.
    const float glide = std::min(1.0f, t / std::max(shape.sweepSeconds, 1e-4f));
    // The glide is even in musical pitch: from 250 to 900 Hz, the halfway point is about 474 Hz.
    const float freq = shape.startHz * std::pow(ratio, glide);
    out[i] = std::sin(phase) * attackDecay(t, shape.attackSeconds, shape.decaySeconds);
    phase = std::fmod(phase + kTwoPi * freq / static_cast<float>(rate), kTwoPi);
  }
  return out;
}

Signal noiseGrain(float seconds, float centreHz, float q, int rate, Rng& rng) {
  const std::size_t n = framesFor(seconds, rate);
  Signal out(n);
  Svf filter;
  filter.set(centreHz, q, rate);
  // Grains shorter than 4 ms get a proportionally shorter attack: a 2 ms grain rises in 0.4 ms.
  const float attack = std::min(0.0008f, 0.2f * seconds);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    out[i] = filter.band(rng.bipolar()) * attackDecay(t, attack, seconds / 3.0f);
  }
  return out;
}

Signal tick(float freqHz, float decaySeconds, int rate) {
  const std::size_t n = framesFor(0.0004f + 6.0f * decaySeconds, rate);
  Signal out(n);
  const float w1 = kTwoPi * freqHz / static_cast<float>(rate);
  const float w2 = w1 * 2.43f;
  const float upper = w2 < 0.9f * kPi ? 0.45f : 0.0f;  // keep the overtone below Nyquist
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float x = std::sin(w1 * static_cast<float>(i)) + upper * std::sin(w2 * static_cast<float>(i)) * std::exp(-t / (0.5f * decaySeconds));
    out[i] = x * attackDecay(t, 0.0004f, decaySeconds);
  }
  return out;
}

float sawSample(float phase, float dt) {
  float value = 2.0f * phase - 1.0f;
  // The jump at the wrap is bent through zero over one sample on either side. At phase 0 the plain
  // value -1 is corrected to 0, and at phase = dt the correction has vanished.
  if (phase < dt) {
    const float x = phase / dt;
    value -= x + x - x * x - 1.0f;
  } else if (phase > 1.0f - dt) {
    const float x = (phase - 1.0f) / dt;
    value -= x * x + x + x + 1.0f;
  }
  return value;
}

}  // namespace sfxgen
