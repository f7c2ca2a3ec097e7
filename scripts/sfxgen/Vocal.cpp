/*
 * Renders sung voices, either one line with optional detuned copies or a cheering crowd with
 * claps. Both recipes fill a voice description with pitch and formant contours, pass it to the
 * same synthesis function, and mix the returned buffers with their own offsets and gains. One
 * takes its contours from the parameters and the other scales built-in shapes by random amounts.
 * The voices share ctx.rng, so each one takes different draws.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Curve.h"
#include "Envelope.h"
#include "OnePole.h"
#include "Primitives.h"
#include "Recipes.h"
#include "Svf.h"
#include "Wander.h"

namespace sfxgen {

namespace {

// Everything sing needs for one voice. Curve times are in seconds from the start of the voice, and
// both renderVoice and yeah set all four curves before sing reads them.
struct VoiceLine {
  float seconds = 1.0f;
  Curve pitch;                    // Hz over time
  std::array<Curve, 3> formants;  // F1, F2, F3 in Hz over time
  float vibratoHz = 5.5f;
  float vibrato = 0.02f;
  float breath = 0.05f;
  float attack = 0.04f;
  float release = 0.2f;
};

// Source-filter voice: a soft sawtooth "glottis" and breath through three moving formant resonances.
Signal sing(const VoiceLine& v, int rate, Rng& rng) {
  static constexpr std::array<float, 3> kBandwidths{90.0f, 120.0f, 170.0f};
  static constexpr std::array<float, 3> kGains{1.0f, 0.7f, 0.3f};
  std::array<Svf, 3> formant;
  OnePole tilt;
  // Softens the sawtooth's upper harmonics. Breath is added after this filter, so it keeps its
  // brightness.
  tilt.set(2000.0f, rate);
  const Wander jitter(6.0f, rng);
  // A random starting point keeps the vibrato of stacked voices from moving in step.
  const float vibratoPhase = rng.range(0.0f, kTwoPi);
  Signal out(framesFor(v.seconds, rate));
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float f0 = v.pitch.at(t) * (1.0f + v.vibrato * std::sin(kTwoPi * v.vibratoHz * t + vibratoPhase) + 0.01f * jitter.at(t));
    const float dt = f0 / static_cast<float>(rate);
    const float source = tilt.low(sawSample(phase, dt)) + v.breath * rng.bipolar();
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    float x = 0.0f;
    for (std::size_t k = 0; k < formant.size(); ++k) {
      const float hz = v.formants[k].at(t);
      // Dividing by the bandwidth keeps each resonance equally wide in Hz as it moves: the first
      // has q 5 at 450 Hz and q 10 at 900 Hz.
      formant[k].set(hz, hz / kBandwidths[k], rate);
      // The three filters run side by side on the same source, and their outputs are summed.
      x += kGains[k] * formant[k].band(source);
    }
    out[i] = x * attackRelease(t, v.seconds, v.attack, v.release);
  }
  return out;
}

// Column 0 of each row is the time and `column` picks the value, so several curves can share one
// table and one time axis.
Curve readCurve(const Params& p, const std::string& key, std::size_t column) {
  std::vector<std::pair<float, float>> points;
  for (const auto& row : p.raw(key)) {
    if (!row.is_array() || row.size() <= column) p.fail("'" + key + "' rows need at least " + std::to_string(column + 1) + " numbers");
    points.emplace_back(row[0].get<float>(), row[column].get<float>());
  }
  if (points.empty()) p.fail("'" + key + "' is empty");
  return Curve(std::move(points));
}

// The points are taken by value, so scaling changes only this function's copy.
Curve scaled(std::vector<std::pair<float, float>> points, float timeScale, float valueScale) {
  for (auto& [t, v] : points) {
    t *= timeScale;
    v *= valueScale;
  }
  return Curve(std::move(points));
}

// One child's "yeah!": the pitch jumps up and falls, the vowel opens from "ee" through "eh" to "ah".
VoiceLine yeah(float f0, float seconds, float formantScale, Rng& rng) {
  VoiceLine v;
  v.seconds = seconds;
  // Times are fractions of the length and values are multiples of f0: at 400 Hz and 0.9 s, the
  // peak is 512 Hz at 0.162 s.
  v.pitch = scaled({{0.0f, 1.0f}, {0.18f, 1.28f}, {0.45f, 1.12f}, {1.0f, 0.8f}}, seconds, f0);
  // One scale moves all three formants together, which changes the apparent size of the singer
  // without changing the vowel.
  v.formants[0] = scaled({{0.0f, 320.0f}, {0.15f, 600.0f}, {0.4f, 950.0f}, {1.0f, 900.0f}}, seconds, formantScale);
  v.formants[1] = scaled({{0.0f, 2700.0f}, {0.15f, 2300.0f}, {0.4f, 1750.0f}, {1.0f, 1650.0f}}, seconds, formantScale);
  v.formants[2] = scaled({{0.0f, 3400.0f}, {0.4f, 3000.0f}, {1.0f, 2900.0f}}, seconds, formantScale);
  v.vibratoHz = rng.range(5.0f, 7.0f);
  v.vibrato = rng.range(0.01f, 0.03f);
  v.breath = 0.05f;
  v.attack = 0.03f;
  v.release = 0.25f * seconds;
  return v;
}

}  // namespace

Signal renderVoice(const Params& p, Context& ctx) {
  VoiceLine v;
  v.seconds = p.number("seconds", 1.0f);
  v.pitch = readCurve(p, "pitch", 1);
  // Each "vowels" row holds a time followed by F1, F2 and F3, so it needs at least four numbers.
  for (std::size_t k = 0; k < 3; ++k) v.formants[k] = readCurve(p, "vowels", k + 1);
  v.vibratoHz = p.number("vibratoHz", 5.5f);
  v.vibrato = p.number("vibrato", 0.02f);
  v.breath = p.number("breath", 0.05f);
  v.attack = p.number("attack", 0.04f);
  v.release = p.number("release", 0.2f);
  const int voices = std::max(1, p.integer("voices", 1));
  const float detuneCents = p.number("detuneCents", 10.0f);

  Signal out;
  const Curve basePitch = v.pitch;
  for (int k = 0; k < voices; ++k) {
    VoiceLine one = v;
    // Detuning is spread evenly and symmetrically: three voices at 10 cents get -10, 0 and 10. A
    // single voice is handled apart because voices - 1 would be a zero divisor.
    const float cents = voices == 1 ? 0.0f : detuneCents * (2.0f * static_cast<float>(k) / static_cast<float>(voices - 1) - 1.0f);
    const float shift = std::exp2(cents / 1200.0f);
    std::vector<std::pair<float, float>> points;
    // The contour is resampled every 10 ms to apply the shift, so pitch detail finer than that is
    // lost.
    for (float t = 0.0f; t <= v.seconds; t += 0.01f) points.emplace_back(t, basePitch.at(t) * shift);
    one.pitch = Curve(std::move(points));
    // Each copy starts 12 ms after the one before, so the result runs slightly past `seconds`.
    // Dividing by the square root keeps the loudness roughly level as voices are added: four
    // voices get 0.5 each.
    addAt(out, sing(one, ctx.rate, ctx.rng), framesFor(0.012f * static_cast<float>(k), ctx.rate), 1.0f / std::sqrt(static_cast<float>(voices)));
  }
  return out;
}

Signal renderCheer(const Params& p, Context& ctx) {
  const float seconds = p.number("seconds", 1.8f);
  const int voices = p.integer("voices", 10);
  const float lowHz = p.number("lowHz", 320.0f);
  const float highHz = p.number("highHz", 520.0f);
  const float onsetSpread = p.number("onsetSpread", 0.25f);
  const float voiceSeconds = p.number("voiceSeconds", 0.9f);
  const int claps = p.integer("claps", 24);
  const float clapSpread = p.number("clapSpread", 1.4f);
  const float clapGain = p.number("clapGain", 0.5f);
  const float crowd = p.number("crowd", 0.06f);  // a murmur of breath under the voices

  Signal out(framesFor(seconds, ctx.rate), 0.0f);
  for (int k = 0; k < voices; ++k) {
    const float at = onsetSpread * ctx.rng.uniform();
    const float length = voiceSeconds * ctx.rng.range(0.8f, 1.25f);
    const VoiceLine v = yeah(ctx.rng.range(lowHz, highHz), length, ctx.rng.range(1.0f, 1.15f), ctx.rng);
    addAt(out, sing(v, ctx.rate, ctx.rng), framesFor(at, ctx.rate), ctx.rng.range(0.6f, 1.0f) / std::sqrt(static_cast<float>(voices)));
  }
  for (int c = 0; c < claps; ++c) {
    const float at = 0.08f + clapSpread * ctx.rng.uniform();
    // The envelope is read once per clap, at its start, so the claps swell and fade as a group.
    // Its length exceeds the latest possible start, 0.08 + clapSpread.
    const float level = clapGain * ctx.rng.range(0.5f, 1.0f) * attackRelease(at, 0.1f + clapSpread, 0.1f, 0.6f);
    addAt(out, noiseGrain(0.014f, ctx.rng.range(1100.0f, 2200.0f), 1.3f, ctx.rate, ctx.rng), framesFor(at, ctx.rate), level);
  }
  if (crowd > 0.0f) {
    Svf murmur;
    murmur.set(1200.0f, 0.8f, ctx.rate);
    // The murmur covers the whole buffer, including any part that voices or claps have added past
    // `seconds`.
    for (std::size_t i = 0; i < out.size(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(ctx.rate);
      out[i] += crowd * murmur.band(ctx.rng.bipolar()) * attackRelease(t, seconds, 0.1f, 0.8f);
    }
  }
  // Late voices or claps may have lengthened the buffer, so it is cut back to the requested
  // length.
  out.resize(framesFor(seconds, ctx.rate));
  return out;
}

}  // namespace sfxgen
