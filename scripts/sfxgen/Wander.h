#pragma once
// A slow, smooth, random-looking movement in [-1, 1]: three sines at unrelated rates with seeded
// phases. Drives the wandering resonance of squelches and the wet gating of stirs.

#include <cmath>

#include "Rng.h"

namespace sfxgen {

class Wander {
 public:
  Wander(float rateHz, Rng& rng)
      : rate_(rateHz), p1_(rng.range(0.0f, 6.283f)), p2_(rng.range(0.0f, 6.283f)), p3_(rng.range(0.0f, 6.283f)) {}

  float at(float t) const {
    const float w = 6.2831853f * rate_ * t;
    return (std::sin(w + p1_) + 0.55f * std::sin(1.618f * w + p2_) + 0.3f * std::sin(2.71f * w + p3_)) / 1.85f;
  }

 private:
  float rate_, p1_, p2_, p3_;
};

}  // namespace sfxgen
