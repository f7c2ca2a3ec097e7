/*
 * Synthesises single notes for the music recipes. playNote picks a method by instrument: struck
 * adds damped sines, pluck feeds a noise burst round a delay loop, sustained adds harmonics under
 * an envelope, and the shaker is a bare noise grain. Each result is a new buffer with its ring-out
 * included, so its length is not heldSeconds and the caller mixes it in where the note starts.
 */
#include "Instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>

#include "Envelope.h"
#include "OnePole.h"
#include "Primitives.h"

namespace sfxgen {

namespace {

// `ratio` multiplies the note's frequency and `decay` is in seconds. The longest decay must come
// first in a list, because struck sizes its buffer from the front entry.
struct Partial {
  float ratio, gain, decay;
};

// Struck bars: each partial its own damped sine. Low notes ring longer, as real bars do.
Signal struck(std::span<const Partial> partials, float hz, float velocity, float mallet, int rate, Rng& rng) {
  // 440 Hz gives 1; 110 Hz gives 4^0.4, about 1.74, which is clamped to 1.6.
  const float lengthScale = std::clamp(std::pow(440.0f / hz, 0.4f), 0.6f, 1.6f);
  const float longest = partials.front().decay * lengthScale;
  // Six time constants leave about 0.25% of the level, so the cut at the end is hardly heard.
  Signal out(framesFor(0.002f + 6.0f * longest, rate), 0.0f);
  for (const Partial& pt : partials) {
    const float f = hz * pt.ratio;
    // Partials near half the sample rate would alias. At 22050 Hz the limit is about 9922 Hz, so
    // the marimba's 9.24 partial drops out for notes above roughly 1074 Hz.
    if (f >= 0.45f * static_cast<float>(rate)) continue;
    const double w = 6.283185307179586 * f / rate;  // double: long notes keep a clean phase
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] += pt.gain * static_cast<float>(std::sin(w * static_cast<double>(i))) * attackDecay(timeOf(i, rate), 0.0015f, pt.decay * lengthScale);
    }
  }
  if (mallet > 0.0f) addAt(out, noiseGrain(0.005f, std::min(3.0f * hz, 5000.0f), 1.0f, rate, rng), 0, mallet);
  for (float& x : out) x *= velocity;
  return out;
}

// Plucked string (Karplus-Strong) with a fractional delay for tuning and a soft excitation.
Signal pluck(float hz, float velocity, int rate, Rng& rng) {
  const float period = static_cast<float>(rate) / hz;
  const auto whole = static_cast<std::size_t>(period);
  const float frac = period - static_cast<float>(whole);
  Signal out(framesFor(1.4f, rate), 0.0f);
  OnePole soft, damping;
  soft.set(2500.0f, rate);
  damping.set(4500.0f, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float excite = i < whole ? soft.low(rng.bipolar()) : 0.0f;
    float feedback = 0.0f;
    // At 22050 Hz a 440 Hz note has a period of 50.11 samples, so this mixes 89% of the sample 50
    // back with 11% of the one 51 back. Starting after `whole` keeps the unsigned index from
    // wrapping below 0.
    if (i > whole) feedback = (1.0f - frac) * out[i - whole] + frac * out[i - whole - 1];
    out[i] = excite + 0.996f * damping.low(feedback);
  }
  fadeEdges(out, 0, framesFor(0.3f, rate));
  for (float& x : out) x *= velocity;
  return out;
}

Signal sustained(std::span<const float> harmonics, float hz, float heldSeconds, float attack, float decay, float release,
                 float velocity, int rate) {
  const float total = heldSeconds + release;
  Signal out(framesFor(total, rate), 0.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i, rate);
    float x = 0.0f;
    for (std::size_t h = 0; h < harmonics.size(); ++h) {
      const double f = static_cast<double>(hz) * static_cast<double>(h + 1);
      if (f < 0.45 * rate) x += harmonics[h] * static_cast<float>(std::sin(6.283185307179586 * f * static_cast<double>(i) / rate));
    }
    // A decay of 0 means a flat body, as the pad uses; otherwise the level settles at 35% until
    // the release.
    const float body = decay > 0.0f ? 0.35f + 0.65f * std::exp(-t / decay) : 1.0f;
    out[i] = velocity * x * body * attackRelease(t, total, attack, release);
  }
  return out;
}

}  // namespace

Instrument instrumentNamed(std::string_view name) {
  if (name == "marimba") return Instrument::Marimba;
  if (name == "bell") return Instrument::Bell;
  if (name == "pluck") return Instrument::Pluck;
  if (name == "bass") return Instrument::Bass;
  if (name == "pad") return Instrument::Pad;
  if (name == "shaker") return Instrument::Shaker;
  throw std::invalid_argument("unknown instrument '" + std::string(name) + "'");
}

Signal playNote(Instrument instrument, float hz, float heldSeconds, float velocity, int rate, Rng& rng) {
  static constexpr std::array<Partial, 3> kMarimba{{{1.0f, 1.0f, 0.45f}, {3.93f, 0.18f, 0.12f}, {9.24f, 0.04f, 0.04f}}};
  static constexpr std::array<Partial, 5> kBell{
      {{1.0f, 1.0f, 0.9f}, {2.0f, 0.3f, 0.45f}, {2.76f, 0.1f, 0.3f}, {3.0f, 0.12f, 0.25f}, {4.2f, 0.05f, 0.12f}}};
  static constexpr std::array<float, 3> kBass{1.0f, 0.3f, 0.1f};
  static constexpr std::array<float, 2> kPad{1.0f, 0.15f};
  switch (instrument) {
    case Instrument::Marimba: return struck(kMarimba, hz, velocity, 0.06f, rate, rng);
    case Instrument::Bell: return struck(kBell, hz, velocity, 0.02f, rate, rng);
    case Instrument::Pluck: return pluck(hz, velocity, rate, rng);
    case Instrument::Bass: return sustained(kBass, hz, heldSeconds, 0.006f, 0.3f, 0.08f, velocity, rate);
    case Instrument::Pad: return sustained(kPad, hz, heldSeconds, 0.25f, 0.0f, 0.4f, velocity, rate);
    // Pitch and held time are ignored here, so addShaker can pass zeros.
    case Instrument::Shaker: {
      Signal s = noiseGrain(0.04f, 7000.0f, 0.9f, rate, rng);
      for (float& x : s) x *= velocity;
      return s;
    }
  }
  return {};
}

}  // namespace sfxgen
