#pragma once
// Small sound events that several recipes scatter in time.

#include "Rng.h"
#include "Signal.h"

namespace sfxgen {

struct BubbleShape {
  float startHz = 300.0f;
  float endHz = 900.0f;
  float sweepSeconds = 0.05f;  // time to glide from start to end pitch
  float decaySeconds = 0.05f;
  float attackSeconds = 0.002f;
};

// A water-drop "bloop": a sine whose pitch rises while it dies away.
Signal bubble(const BubbleShape& shape, int rate);

// A burst of band-passed noise: one grain of a crunch, a clap, a shaker bead.
Signal noiseGrain(float seconds, float centreHz, float q, int rate, Rng& rng);

// A hard little tick with two inharmonic partials: a bead, a crystal.
Signal tick(float freqHz, float decaySeconds, int rate);

// Band-limited sawtooth step (polyBLEP): `phase` in [0, 1), `dt` = frequency / rate.
float sawSample(float phase, float dt);

}  // namespace sfxgen
