/*
 * Renders three sustained tones sample by sample: a wobbling one, a gliding one and a steady hum.
 * The first two carry a phase from sample to sample because their pitch moves, while the hum works
 * out its phases from time because its frequencies are fixed. Only the glide draws on ctx.rng, and
 * only the hum responds to ctx.loop.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "Envelope.h"
#include "Primitives.h"
#include "Recipes.h"
#include "Svf.h"
#include "Wander.h"

namespace sfxgen {

namespace {

// Sum of harmonics with one phase accumulator; harmonics above Nyquist are left out.
float harmonicSample(float phase, float freq, const std::vector<float>& gains, int rate) {
  float x = 0.0f;
  for (std::size_t h = 0; h < gains.size(); ++h) {
    const auto n = static_cast<float>(h + 1);
    // gains[0] belongs to the fundamental. At 48000 frames per second and 5000 Hz, harmonics up to
    // the fourth sound and the fifth, at 25000 Hz, is dropped. Wrapping the shared phase by a full
    // turn is harmless because n is a whole number.
    if (freq * n < 0.45f * static_cast<float>(rate)) x += gains[h] * std::sin(n * phase);
  }
  return x;
}

}  // namespace

Signal renderBoing(const Params& p, Context& ctx) {
  const float freq = p.number("freq", 200.0f);
  const float seconds = p.number("seconds", 0.8f);
  const float wobbleHz = p.number("wobbleHz", 9.0f);
  const float depth = p.number("depth", 0.2f);  // pitch swing as a fraction of the pitch
  const float wobbleDecay = p.number("wobbleDecay", 0.3f);
  const float glide = p.number("glide", -2.0f);  // semitones over the clip
  const float decay = p.number("decay", 0.25f);
  const float tremolo = p.number("tremolo", 0.5f);
  const auto harmonics = p.numbers("harmonics", {1.0f, 0.35f, 0.12f});

  Signal out(framesFor(seconds, ctx.rate));
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i, ctx.rate);
    // One decay scales both the pitch swing and the tremolo, so they settle together.
    const float settle = std::exp(-t / wobbleDecay);
    const float swing = std::sin(kTwoPi * wobbleHz * t);
    // The default glide of -2 semitones takes 200 Hz down to about 178 Hz by the end, with the
    // wobble multiplied on top.
    const float f = freq * std::exp2(glide * t / seconds / 12.0f) * (1.0f + depth * settle * swing);
    // The tremolo follows the pitch swing: no cut at the highest pitch and the deepest cut at the
    // lowest.
    const float level = attackDecay(t, 0.004f, decay) * (1.0f - tremolo * settle * (0.5f - 0.5f * swing));
    out[i] = harmonicSample(phase, f, harmonics, ctx.rate) * level;
    // The phase is accumulated because computing it as frequency times time would make the wave
    // jump whenever f changes.
    phase = std::fmod(phase + kTwoPi * f / static_cast<float>(ctx.rate), kTwoPi);
  }
  return out;
}

Signal renderGlide(const Params& p, Context& ctx) {
  const float seconds = p.number("seconds", 1.0f);
  const float startHz = p.number("startHz", 180.0f);
  const float endHz = p.number("endHz", 420.0f);
  const float brightness = p.number("brightness", 3.0f);  // filter cutoff in multiples of the pitch
  const float resonance = p.number("resonance", 2.0f);
  const float roughness = p.number("roughness", 0.3f);    // creak: fast irregular level flutter
  const float roughHz = p.number("roughHz", 30.0f);
  const float vibratoHz = p.number("vibratoHz", 5.0f);
  const float vibrato = p.number("vibrato", 0.02f);
  const float attack = p.number("attack", 0.05f);
  const float release = p.number("release", 0.25f);

  const Wander creak(roughHz, ctx.rng);
  Svf tone;
  Signal out(framesFor(seconds, ctx.rate));
  float phase = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i, ctx.rate);
    const float glideAt = riseCurve(t / seconds);
    // The glide is even in musical pitch: with glideAt at 0.5, 180 to 420 Hz passes through about
    // 275 Hz. The power needs start and end pitches that are non-zero and of the same sign.
    const float f = startHz * std::pow(endHz / startHz, glideAt) * (1.0f + vibrato * std::sin(kTwoPi * vibratoHz * t));
    const float dt = f / static_cast<float>(ctx.rate);
    // The cutoff follows the pitch, so the tone keeps its colour through the glide: 540 Hz at 180
    // Hz and 1260 Hz at 420 Hz by default, before vibrato.
    tone.set(f * brightness, resonance, ctx.rate);
    const float level = attackRelease(t, seconds, attack, release) * (1.0f - roughness * (0.5f + 0.5f * creak.at(t)));
    out[i] = tone.low(sawSample(phase, dt)) * level;
    phase += dt;
    // Keeps the phase in the [0, 1) range that sawSample expects; one subtraction is enough while
    // dt stays below 1.
    if (phase >= 1.0f) phase -= 1.0f;
  }
  return out;
}

Signal renderHum(const Params& p, Context& ctx) {
  const float seconds = p.number("seconds", 4.0f);
  const auto partials = p.numbers("partials", {1.0f, 0.5f, 0.25f, 0.1f});
  const float beatHz = p.number("beatHz", 0.5f);   // detune of the second copy: slow beating
  const float tremoloHz = p.number("tremoloHz", 0.5f);
  const float tremolo = p.number("tremolo", 0.25f);
  const float shimmer = p.number("shimmer", 0.08f);  // a faint high sparkle
  const float attack = p.number("attack", 0.3f);
  const float release = p.number("release", 0.5f);
  // A loop repeats exactly when every frequency is a whole number of cycles per clip.
  auto fit = [&](float hz) { return ctx.loop ? std::max(1.0f, std::round(hz * seconds)) / seconds : hz; };
  // In a 4 s loop, 110 Hz is already 440 whole cycles and stays put, while 0.6 Hz is 2.4 cycles
  // and becomes 0.5 Hz. The minimum of one cycle stops a slow rate from rounding to 0.
  const float freq = fit(p.number("freq", 110.0f));
  const float beat = fit(beatHz);
  const float trem = fit(tremoloHz);
  const float sparkleTrem = fit(3.0f);

  Signal out(framesFor(seconds, ctx.rate));
  constexpr double kTau = 6.283185307179586;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Phases in double: long clips would otherwise drift audibly from exact periodicity.
    const double t = static_cast<double>(i) / ctx.rate;
    auto cycle = [t](float hz) { return static_cast<float>(std::fmod(kTau * hz * t, kTau)); };
    float x = 0.0f;
    for (std::size_t k = 0; k < partials.size(); ++k) {
      const auto n = static_cast<float>(k + 1);
      // Partial n beats n times as fast as the fundamental. The second copy is weaker, so the two
      // never cancel completely: their sum swells between 0.4 and 1.6 times the partial's gain.
      x += partials[k] * (std::sin(cycle(n * freq)) + 0.6f * std::sin(cycle(n * (freq + beat))));
    }
    x += shimmer * std::sin(cycle(8.0f * freq)) * (0.5f + 0.5f * std::sin(cycle(sparkleTrem)));
    // With tremolo 0.25 the level moves between 0.75 and 1. A loop skips the attack and release,
    // which would otherwise be heard as a dip at each repeat.
    const float level = (1.0f - tremolo * (0.5f + 0.5f * std::sin(cycle(trem)))) *
                        (ctx.loop ? 1.0f : attackRelease(static_cast<float>(t), seconds, attack, release));
    out[i] = x * level;
  }
  return out;
}

}  // namespace sfxgen
