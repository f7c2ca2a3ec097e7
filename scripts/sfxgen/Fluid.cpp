/*
 * Renders wet sounds by filtering noise sample by sample under a level that wanders at random.
 * Squelch, pour and spray can loop: they render the extra overlap from the context and lay bubbles
 * over the noise with scatterBubbles. Squirt is a plain one-shot with neither. Noise and bubbles
 * draw from the same ctx.rng, noise first, so an added or moved draw changes what follows it for
 * the same seed.
 */
#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "Primitives.h"
#include "Recipes.h"
#include "Svf.h"
#include "Wander.h"

namespace sfxgen {

namespace {

// Loops keep a flat level (the seam is blended afterwards); one-shots get soft edges.
float levelAt(const Context& ctx, float t, float seconds, float attack, float release) {
  // attackRelease returns 0 past `seconds`, so using it in a loop would silence the overlap that
  // is later blended into the start.
  return ctx.loop ? 1.0f : attackRelease(t, seconds, attack, release);
}

// What scatterBubbles varies each bubble around. `rise` is a ratio, so 2 ends an octave above the
// start.
struct BubbleSwarm {
  float perSecond;
  float lowHz;
  float highHz;
  float rise;   // end pitch over start pitch
  float decay;
  float gain;
};

// Scatters bubbles over `out`; a looping sound also gets them in its overlap, so the seam is as busy.
void scatterBubbles(Signal& out, const BubbleSwarm& swarm, Context& ctx, float seconds, float attack, float release) {
  const float span = static_cast<float>(out.size()) / static_cast<float>(ctx.rate);
  // Rounded to a whole count: 8 a second over 2.3 s is 18.4, so 18 bubbles, and a product below
  // 0.5 gives none.
  const int count = static_cast<int>(std::lround(swarm.perSecond * span));
  for (int b = 0; b < count; ++b) {
    const float at = ctx.rng.uniform() * span;
    const float start = ctx.rng.logUniform(swarm.lowHz, swarm.highHz);
    const float decay = swarm.decay * ctx.rng.range(0.7f, 1.3f);
    BubbleShape shape{start, start * swarm.rise, decay * 0.8f, decay, 0.002f};
    const float level = swarm.gain * ctx.rng.range(0.35f, 1.0f);
    Signal one = bubble(shape, ctx.rate);
    const std::size_t offset = framesFor(at, ctx.rate);
    // The clip's own envelope shapes each bubble too, so one near the end fades out with the clip.
    for (std::size_t i = 0; i < one.size() && offset + i < out.size(); ++i) {
      const float t = static_cast<float>(offset + i) / static_cast<float>(ctx.rate);
      out[offset + i] += level * levelAt(ctx, t, seconds, attack, release) * one[i];
    }
  }
}

}  // namespace

// One noise sample feeds two filters, a band-pass whose centre wanders and a fixed low-pass for
// weight. A second wander, 1.3 times as fast, gates their sum, so level and pitch do not move in
// step.
Signal renderSquelch(const Params& p, Context& ctx) {
  const float seconds = p.number("seconds", 1.0f);
  const float centreHz = p.number("centreHz", 700.0f);
  const float q = p.number("q", 3.5f);
  const float depth = p.number("depth", 1.2f);  // octaves the resonance wanders
  const float wobbleHz = p.number("wobbleHz", 3.0f);
  const float wetness = p.number("wetness", 0.6f);  // how deeply the level is gated
  const float body = p.number("body", 0.4f);        // low, heavy part
  const float attack = p.number("attack", 0.02f);
  const float release = p.number("release", 0.15f);
  const BubbleSwarm swarm{p.number("bubbles", 8.0f), p.number("bubbleLowHz", 150.0f), p.number("bubbleHighHz", 500.0f),
                          p.number("bubbleRise", 2.0f), p.number("bubbleDecay", 0.03f), p.number("bubbleGain", 0.6f)};

  const Wander resonance(wobbleHz, ctx.rng);
  const Wander gate(wobbleHz * 1.3f, ctx.rng);
  Svf band, low;
  low.set(260.0f, 0.8f, ctx.rate);
  Signal out(framesFor(seconds + ctx.loopOverlapSeconds, ctx.rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i, ctx.rate);
    // The wander counts in octaves, so up and down are even to the ear: at 700 Hz and depth 1.2, a
    // wander of 0.5 gives 700 * 2^0.6, about 1061 Hz.
    band.set(centreHz * std::exp2(depth * resonance.at(t)), q, ctx.rate);
    const float noise = ctx.rng.bipolar();
    const float open = 0.5f + 0.5f * gate.at(t);
    // The level never drops below 1 - wetness, and squaring keeps the gate low for longer. With
    // wetness 0.6, a gate of 0 gives open 0.5 and wet 0.55; a gate of -1 gives 0.4.
    const float wet = (1.0f - wetness) + wetness * open * open;
    out[i] = (band.band(noise) + body * low.low(noise) * 2.0f) * wet * levelAt(ctx, t, seconds, attack, release);
  }
  scatterBubbles(out, swarm, ctx, seconds, attack, release);
  return out;
}

// Dense bubbles over a quiet low-passed bed. The flutter moves only the bed; the bubbles vary
// through their own random levels.
Signal renderPour(const Params& p, Context& ctx) {
  const float seconds = p.number("seconds", 1.5f);
  const float bed = p.number("bed", 0.35f);
  const float bedHz = p.number("bedHz", 900.0f);
  const float flutterHz = p.number("flutterHz", 6.0f);
  const float attack = p.number("attack", 0.12f);
  const float release = p.number("release", 0.3f);
  const BubbleSwarm swarm{p.number("density", 40.0f), p.number("lowHz", 300.0f), p.number("highHz", 1200.0f),
                          p.number("rise", 1.6f), p.number("bubbleDecay", 0.025f), 1.0f};

  const Wander flutter(flutterHz, ctx.rng);
  Svf rush;
  rush.set(bedHz, 0.7f, ctx.rate);
  Signal out(framesFor(seconds + ctx.loopOverlapSeconds, ctx.rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i, ctx.rate);
    out[i] = bed * rush.low(ctx.rng.bipolar()) * (1.0f + 0.35f * flutter.at(t)) * levelAt(ctx, t, seconds, attack, release);
  }
  scatterBubbles(out, swarm, ctx, seconds, attack, release);
  return out;
}

Signal renderSpray(const Params& p, Context& ctx) {
  const float seconds = p.number("seconds", 1.2f);
  const float lowHz = p.number("lowHz", 2500.0f);
  const float highHz = p.number("highHz", 8000.0f);
  const float burst = p.number("burst", 0.5f);  // extra pressure at the start of the spray
  const float burstDecay = p.number("burstDecay", 0.08f);
  const float flutter = p.number("flutter", 0.15f);
  const float attack = p.number("attack", 0.02f);
  const float release = p.number("release", 0.15f);
  // Finer than the bubbles of renderPour, with a 4 ms decay against 25 ms, and off unless the
  // recipe sets a count.
  const BubbleSwarm foam{p.number("foam", 0.0f), p.number("foamLowHz", 2500.0f), p.number("foamHighHz", 6000.0f), 1.3f, 0.004f,
                         p.number("foamGain", 0.5f)};

  const Wander wobble(p.number("flutterHz", 22.0f), ctx.rng);
  Svf hp, lp;
  hp.set(lowHz, 0.7f, ctx.rate);
  lp.set(highHz, 0.7f, ctx.rate);
  Signal out(framesFor(seconds + ctx.loopOverlapSeconds, ctx.rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i, ctx.rate);
    // A loop skips the opening burst, which would otherwise return on every pass. With the
    // defaults a one-shot starts at 1.5 and is down to about 1.18 after 0.08 s.
    const float pressure = ctx.loop ? 1.0f : 1.0f + burst * std::exp(-t / burstDecay);
    const float level = pressure * (1.0f + flutter * wobble.at(t)) * levelAt(ctx, t, seconds, attack, release);
    out[i] = 0.5f * lp.low(hp.high(ctx.rng.bipolar())) * level;
  }
  if (foam.perSecond > 0.0f) scatterBubbles(out, foam, ctx, seconds, attack, release);
  return out;
}

Signal renderSquirt(const Params& p, Context& ctx) {
  const float seconds = p.number("seconds", 0.5f);
  const float startHz = p.number("startHz", 2500.0f);
  const float endHz = p.number("endHz", 600.0f);
  const float sweep = p.number("sweep", 0.7f * seconds);
  const float q = p.number("q", 2.5f);
  const float attack = p.number("attack", 0.01f);
  const float decay = p.number("decay", 0.15f);
  const float gurgle = p.number("gurgle", 0.3f);  // wet flutter of the level
  const float gurgleHz = p.number("gurgleHz", 18.0f);

  const Wander wet(gurgleHz, ctx.rng);
  Svf band;
  Signal out(framesFor(seconds, ctx.rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = timeOf(i, ctx.rate);
    // The sweep is geometric, spending equal time on each octave. With the defaults it takes 0.35
    // s and passes 2500 * sqrt(0.24), about 1225 Hz, half way; min() then holds endHz.
    band.set(startHz * std::pow(endHz / startHz, std::min(1.0f, t / sweep)), q, ctx.rate);
    // Gurgle takes level away: at 0.3, a wander of 1 leaves 0.7 and a wander of -1 leaves the full
    // level.
    const float level = attackDecay(t, attack, decay) * (1.0f - gurgle * (0.5f + 0.5f * wet.at(t)));
    out[i] = band.band(ctx.rng.bipolar()) * level;
  }
  return out;
}

}  // namespace sfxgen
