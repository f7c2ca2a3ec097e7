#pragma once
// Amplitude shapes. Attacks and releases are raised-sine curves: soft edges, no clicks.

#include <algorithm>
#include <cmath>

namespace sfxgen {

inline float riseCurve(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  const float s = std::sin(0.5f * 3.14159265f * x);
  return s * s;
}

// Rises over `attack` seconds, then decays exponentially with time constant `decay`.
inline float attackDecay(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return riseCurve(t / attack);
  return std::exp(-(t - attack) / std::max(decay, 1e-4f));
}

// Rises over `attack`, holds, and falls to zero over the last `release` seconds of `total`.
inline float attackRelease(float t, float total, float attack, float release) {
  if (t < 0.0f || t > total) return 0.0f;
  const float rise = attack > 0.0f ? riseCurve(t / attack) : 1.0f;
  const float fall = release > 0.0f ? riseCurve((total - t) / release) : 1.0f;
  return std::min(rise, fall);
}

}  // namespace sfxgen
