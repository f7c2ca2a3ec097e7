#pragma once
// State-variable filter in the trapezoidal (zero-delay feedback) form: stays stable and smooth when
// its cutoff moves every sample, which the squelches, vowels and sweeps rely on.

#include <algorithm>
#include <cmath>

namespace sfxgen {

class Svf {
 public:
  struct Out {
    float low, band, high;  // band has unity gain at the cutoff, whatever the q
  };

  void set(float cutoffHz, float q, int rate) {
    const float nyquistSafe = 0.49f * static_cast<float>(rate);
    g_ = std::tan(3.14159265f * std::clamp(cutoffHz, 10.0f, nyquistSafe) / static_cast<float>(rate));
    k_ = 1.0f / std::max(q, 0.05f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  }

  Out process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + g_ * a1_ * v3;
    const float v2 = ic2_ + g_ * v1;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return {v2, k_ * v1, x - k_ * v1 - v2};
  }

  float low(float x) { return process(x).low; }
  float band(float x) { return process(x).band; }
  float high(float x) { return process(x).high; }

 private:
  float g_ = 0.0f, k_ = 1.0f, a1_ = 1.0f;
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace sfxgen
