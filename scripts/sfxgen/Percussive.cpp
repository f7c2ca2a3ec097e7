/*
 * Renders knocks, bubbles, crunches and rattles by summing many short events into one buffer. Each
 * recipe reads its parameters first, then places events with addAt, which lengthens the buffer
 * when an event runs past the end, so a result can outlast the requested length. Random choices
 * draw from the shared ctx.rng, so adding or removing a draw changes the events after it.
 */
#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "Primitives.h"
#include "Recipes.h"
#include "Svf.h"

namespace sfxgen {

Signal renderModal(const Params& p, Context& ctx) {
  const float freq = p.number("freq", 1200.0f);
  const auto ratios = p.numbers("ratios", {1.0f, 2.76f, 5.4f});
  const auto gains = p.numbers("gains", {1.0f, 0.45f, 0.2f});
  const float decay = p.number("decay", 0.04f);
  const float attack = p.number("attack", 0.0006f);
  const float noise = p.number("noise", 0.3f);
  const float pitchDrop = p.number("pitchDrop", 0.0f);  // semitones the pitch sinks as it decays
  // Read after attack and decay because its default is built from them: 0.0006 + 7 * 0.04 gives
  // 0.2806 s.
  const float seconds = p.number("seconds", attack + 7.0f * decay);
  if (ratios.size() != gains.size()) p.fail("'ratios' and 'gains' need the same length");

  const std::size_t n = framesFor(seconds, ctx.rate);
  Signal out(n, 0.0f);
  for (std::size_t k = 0; k < ratios.size(); ++k) {
    // With the default decay of 0.04, the partial at ratio 5.4 gets about 0.017 s.
    const float partialDecay = decay / std::sqrt(ratios[k]);  // higher modes die sooner, as in wood or metal
    float phase = ctx.rng.range(0.0f, 0.3f);
    for (std::size_t i = 0; i < n; ++i) {
      const float t = timeOf(i, ctx.rate);
      // The sink is fast at first and then levels off. With pitchDrop 12 it is about 7.6 semitones
      // down at t = decay and approaches a full octave.
      const float drop = std::pow(2.0f, -pitchDrop / 12.0f * (1.0f - std::exp(-t / decay)));
      const float f = freq * ratios[k] * drop;
      // A partial too high for the sample rate is muted, not aliased. Its phase keeps advancing,
      // so it can come in later if pitchDrop brings it under the limit.
      if (f < 0.45f * static_cast<float>(ctx.rate)) out[i] += gains[k] * std::sin(phase) * attackDecay(t, attack, partialDecay);
      phase = std::fmod(phase + kTwoPi * f / static_cast<float>(ctx.rate), kTwoPi);
    }
  }
  if (noise > 0.0f) addAt(out, noiseGrain(0.012f, freq * 1.5f, 0.8f, ctx.rate, ctx.rng), 0, noise);
  return out;
}

Signal renderPlop(const Params& p, Context& ctx) {
  BubbleShape shape;
  shape.startHz = p.number("startHz", 250.0f);
  shape.endHz = p.number("endHz", 900.0f);
  shape.sweepSeconds = p.number("sweep", 0.05f);
  shape.decaySeconds = p.number("decay", 0.06f);
  shape.attackSeconds = p.number("attack", 0.002f);
  const int count = std::max(1, p.integer("count", 1));
  const float spread = p.number("spread", 0.0f);         // seconds over which the bubbles fall
  const float jitter = p.number("jitter", 0.0f);         // semitones of random pitch per bubble
  const float gainJitter = p.number("gainJitter", 0.0f); // 0: all equal, 1: from silent to full
  const float decayFall = p.number("decayFall", 0.0f);   // later bubbles quieter: level time constant

  Signal out;
  for (int b = 0; b < count; ++b) {
    // The first bubble sits at time 0 so the sound starts at once; only the later ones are
    // scattered.
    const float at = b == 0 ? 0.0f : spread * ctx.rng.uniform();
    BubbleShape one = shape;
    // One factor scales both ends, so the glide keeps its interval. A jitter of 12 gives factors
    // from 0.5 up to 2.
    const float scale = std::pow(2.0f, jitter * ctx.rng.bipolar() / 12.0f);
    one.startHz *= scale;
    one.endHz *= scale;
    float gain = 1.0f - gainJitter * ctx.rng.uniform();
    // The fall follows a bubble's start time, not its index, because the bubbles are not placed in
    // time order.
    if (decayFall > 0.0f) gain *= std::exp(-at / decayFall);
    addAt(out, bubble(one, ctx.rate), framesFor(at, ctx.rate), gain);
  }
  return out;
}

Signal renderCrunch(const Params& p, Context& ctx) {
  const float seconds = p.number("seconds", 0.35f);
  const int grains = p.integer("grains", 40);
  const float lowHz = p.number("lowHz", 1200.0f);
  const float highHz = p.number("highHz", 6000.0f);
  const float grainMin = p.number("grainMin", 0.002f);
  const float grainMax = p.number("grainMax", 0.012f);
  const float skew = p.number("skew", 2.0f);  // > 1 packs the grains towards the start
  const float decay = p.number("decay", seconds / 3.0f);
  const float q = p.number("q", 2.0f);
  const float thump = p.number("thump", 0.4f);
  const float thumpHz = p.number("thumpHz", 110.0f);
  const float softHz = p.number("softHz", 0.0f);  // optional overall low-pass for duller crunches

  Signal out(framesFor(seconds, ctx.rate), 0.0f);
  for (int g = 0; g < grains; ++g) {
    // A draw of 0.5 with skew 2 becomes 0.25, so with 0.35 s the grain starts at about 0.079 s
    // instead of 0.158 s. The 0.9 leaves the last tenth free of new grains.
    const float at = 0.9f * seconds * std::pow(ctx.rng.uniform(), skew);
    const float length = ctx.rng.range(grainMin, grainMax);
    const float level = ctx.rng.range(0.4f, 1.0f) * std::exp(-at / decay);
    addAt(out, noiseGrain(length, ctx.rng.logUniform(lowHz, highHz), q, ctx.rate, ctx.rng), framesFor(at, ctx.rate), level);
  }
  if (thump > 0.0f) {
    // The fields are start pitch, end pitch, sweep, decay and attack, in that order. Here the
    // pitch falls, from 176 Hz to 110 Hz by default, within 30 ms.
    BubbleShape body{thumpHz * 1.6f, thumpHz, 0.03f, 0.05f, 0.002f};
    addAt(out, bubble(body, ctx.rate), 0, thump);
  }
  // The low-pass runs over the finished mix, so it dulls the thump as well as the grains.
  if (softHz > 0.0f) {
    Svf lp;
    lp.set(softHz, 0.7f, ctx.rate);
    for (float& x : out) x = lp.low(x);
  }
  return out;
}

Signal renderRattle(const Params& p, Context& ctx) {
  const float seconds = p.number("seconds", 1.0f);
  const int hits = p.integer("hits", 60);
  const float lowHz = p.number("lowHz", 2500.0f);
  const float highHz = p.number("highHz", 6000.0f);
  const float tickDecay = p.number("tickDecay", 0.006f);
  const auto bursts = p.numbers("bursts", {});  // times of shakes; empty: spread over the whole clip
  const float burstWidth = p.number("burstWidth", 0.08f);
  const float attack = p.number("attack", 0.1f);
  const float release = p.number("release", 0.3f);
  const float hiss = p.number("hiss", 0.15f);   // the sandy wash between the hard ticks

  Signal out(framesFor(seconds, ctx.rate), 0.0f);
  for (int h = 0; h < hits; ++h) {
    float at = 0.0f;
    float level = ctx.rng.range(0.3f, 1.0f);
    if (bursts.empty()) {
      at = ctx.rng.uniform() * seconds;
      // The clip's envelope is sampled once, at the hit's start, and scales the whole tick, which
      // keeps its own shape.
      level *= attackRelease(at, seconds, attack, release);
    } else {
      // Hits are dealt to the bursts in turn: 60 hits over 3 bursts gives 20 each.
      const float centre = bursts[static_cast<std::size_t>(h) % bursts.size()];
      // Multiplying the two draws crowds hits around the centre while keeping them within
      // burstWidth of it. Hits that would land before the clip move to time 0.
      at = std::max(0.0f, centre + burstWidth * ctx.rng.bipolar() * ctx.rng.uniform());
    }
    addAt(out, tick(ctx.rng.logUniform(lowHz, highHz), tickDecay * ctx.rng.range(0.6f, 1.4f), ctx.rate), framesFor(at, ctx.rate), level);
    if (hiss > 0.0f) addAt(out, noiseGrain(0.02f, ctx.rng.logUniform(3000.0f, 7000.0f), 1.0f, ctx.rate, ctx.rng), framesFor(at, ctx.rate), hiss * level);
  }
  return out;
}

}  // namespace sfxgen
