/*
 * Maps progress from 0 to 1 onto eased progress, with one small function per curve family and a
 * switch that picks it. An EaseCurve carries the ease with an amplitude and a period, whose
 * meaning depends on the family. Names convert to and from the enum by their position in one
 * table, which the JSON codec also uses.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {

namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;
constexpr float kTwoPi = 2 * kPi;

float power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float powerIn(float t, int n) { return power(t, n); }
float powerOut(float t, int n) { return 1 - power(1 - t, n); }
float powerInOut(float t, int n) {
  // The factor makes the halves meet at 0.5: for n = 2, t = 0.25 gives 2 * 0.0625 = 0.125, and t =
  // 0.5 gives 1 - 1/2.
  return t < 0.5f ? power(2, n - 1) * power(t, n) : 1 - power(2 - 2 * t, n) / 2;
}

float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return (1 - std::cos(kPi * t)) / 2; }

// The formula alone would start at 2^-10, about 0.001, so the end point is pinned to exactly 0.
float expoIn(float t) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
float expoOut(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
float expoInOut(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
}

float circIn(float t) { return 1 - std::sqrt(1 - t * t); }
float circOut(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float circInOut(float t) {
  return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
}

// Negative until t = s / (s + 1), about 0.63 for the default s, dipping to about -0.1 before it
// rises to 1.
float backIn(float t, float s) { return t * t * ((s + 1) * t - s); }
float backOut(float t, float s) {
  float u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
float backInOut(float t, float s) {
  // Each half is drawn at half height, which would shrink the overshoot too. The larger s brings
  // it back to about 0.1 for the default.
  float s2 = s * 1.525f;
  if (t < 0.5f) {
    float u = 2 * t;
    return u * u * ((s2 + 1) * u - s2) / 2;
  }
  float u = 2 * t - 2;
  return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
}

// A decaying sine: amplitude a (at least 1) and period p as a share of the duration.
struct Elastic {
  float a, p, s;
  Elastic(float amplitude, float period) {
    p = period > 0 ? period : kElasticPeriod;
    // Below 1, 1 / a would exceed 1 and asin would give NaN.
    a = amplitude < 1 ? 1 : amplitude;
    // This shift makes wave(0) equal -1, so in() arrives at 1 and out() leaves from 0. With a = 1
    // it is a quarter period: 0.075 for p = 0.3.
    s = p / kTwoPi * std::asin(1 / a);
  }
  float wave(float u) const { return a * std::sin((u - s) * kTwoPi / p); }
  float in(float t) const {
    // The decay never quite reaches zero, so the ends are pinned to exact values.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::exp2(10 * (t - 1)) * wave(t - 1);
  }
  float out(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::exp2(-10 * t) * wave(t) + 1;
  }
  float inOut(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // u runs from -1 to 1. At u = 0 both branches give 0.5, because wave(0) is -1.
    float u = 2 * t - 1;
    return u < 0 ? -0.5f * std::exp2(10 * u) * wave(u) : 0.5f * std::exp2(-10 * u) * wave(u) + 1;
  }
};

float bounceOut(float t) {
  // Four parabolas, and n is d squared, so the first reaches 1 at t = 1 / d. The later ones dip to
  // 0.75, 0.9375 and 0.984375 and climb back to 1, the last exactly at t = 1.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
// bounceOut turned half round: time and value are both reversed.
float bounceIn(float t) { return 1 - bounceOut(1 - t); }
float bounceInOut(float t) { return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2; }

// Flashes: the value goes to the end and back, an odd number of times, each swing shaped by the family.
float flash(float t, float flashes, float (*shape)(float)) {
  int n = std::max(1, static_cast<int>(std::lround(flashes)));
  // An even count would finish back at the start value, so 2 becomes 3.
  if (n % 2 == 0) ++n;
  float s = t * static_cast<float>(n);
  // At t = 1, s equals n; the cap keeps k on the last swing with a fraction of 1, so the result is
  // 1.
  int k = std::min(static_cast<int>(s), n - 1);
  float f = shape(s - static_cast<float>(k));
  // Odd swings run backwards: with 3 linear swings, t = 0.4 gives s = 1.2, k = 1, f = 0.2 and a
  // result of 0.8.
  return k % 2 == 0 ? f : 1 - f;
}
float flashLinear(float f) { return f; }
float flashIn(float f) { return f * f; }
float flashOut(float f) { return 1 - (1 - f) * (1 - f); }
float flashInOut(float f) { return powerInOut(f, 2); }

// The order must match the values of Ease, because the conversions below cast between index and
// enum.
const std::vector<std::string>& names() {
  static const std::vector<std::string> n = {
      "Linear",    "InSine",     "OutSine",     "InOutSine",  "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",    "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",    "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InBack",     "OutBack",     "InOutBack",  "InElastic", "OutElastic", "InOutElastic",
      "InBounce",  "OutBounce",  "InOutBounce", "Flash",      "InFlash",   "OutFlash",   "InOutFlash"};
  return n;
}

}  // namespace

// The number means overshoot for the Back family, wave height for Elastic and the count of swings
// for Flash. The other families ignore it.
float defaultAmplitude(Ease ease) {
  switch (ease) {
    case Ease::InBack: case Ease::OutBack: case Ease::InOutBack: return kBackOvershoot;
    case Ease::InElastic: case Ease::OutElastic: case Ease::InOutElastic: return 1;
    case Ease::Flash: case Ease::InFlash: case Ease::OutFlash: case Ease::InOutFlash: return 1;
    default: return 0;
  }
}

float defaultPeriod(Ease ease) {
  switch (ease) {
    case Ease::InElastic: case Ease::OutElastic: return kElasticPeriod;
    case Ease::InOutElastic: return kElasticInOutPeriod;
    default: return 0;
  }
}

EaseCurve EaseCurve::of(Ease ease) { return {ease, defaultAmplitude(ease), defaultPeriod(ease)}; }

float EaseCurve::operator()(float t) const {
  // Only the input is clamped; Back and Elastic results may still leave the range 0 to 1.
  t = clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return sineIn(t);
    case Ease::OutSine: return sineOut(t);
    case Ease::InOutSine: return sineInOut(t);
    case Ease::InQuad: return powerIn(t, 2);
    case Ease::OutQuad: return powerOut(t, 2);
    case Ease::InOutQuad: return powerInOut(t, 2);
    case Ease::InCubic: return powerIn(t, 3);
    case Ease::OutCubic: return powerOut(t, 3);
    case Ease::InOutCubic: return powerInOut(t, 3);
    case Ease::InQuart: return powerIn(t, 4);
    case Ease::OutQuart: return powerOut(t, 4);
    case Ease::InOutQuart: return powerInOut(t, 4);
    case Ease::InQuint: return powerIn(t, 5);
    case Ease::OutQuint: return powerOut(t, 5);
    case Ease::InOutQuint: return powerInOut(t, 5);
    case Ease::InExpo: return expoIn(t);
    case Ease::OutExpo: return expoOut(t);
    case Ease::InOutExpo: return expoInOut(t);
    case Ease::InCirc: return circIn(t);
    case Ease::OutCirc: return circOut(t);
    case Ease::InOutCirc: return circInOut(t);
    case Ease::InBack: return backIn(t, amplitude);
    case Ease::OutBack: return backOut(t, amplitude);
    case Ease::InOutBack: return backInOut(t, amplitude);
    case Ease::InElastic: return Elastic(amplitude, period).in(t);
    case Ease::OutElastic: return Elastic(amplitude, period).out(t);
    case Ease::InOutElastic: return Elastic(amplitude, period).inOut(t);
    case Ease::InBounce: return bounceIn(t);
    case Ease::OutBounce: return bounceOut(t);
    case Ease::InOutBounce: return bounceInOut(t);
    case Ease::Flash: return flash(t, amplitude, flashLinear);
    case Ease::InFlash: return flash(t, amplitude, flashIn);
    case Ease::OutFlash: return flash(t, amplitude, flashOut);
    case Ease::InOutFlash: return flash(t, amplitude, flashInOut);
  }
  // Reached only by a value outside the named eases, which then behaves as Linear.
  return t;
}

const std::vector<std::string>& easeNames() { return names(); }

const char* easeName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  // A negative value becomes a huge index in the cast, so this one test covers both directions.
  // The pointer stays valid because the table is static.
  return i < names().size() ? names()[i].c_str() : "Linear";
}

// The match is exact, including case, and out is left untouched when nothing matches.
bool easeFromName(const std::string& name, Ease& out) {
  const auto& n = names();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

// Both errors are thrown before v is assigned, so a failed read leaves the earlier ease in place.
void FieldCodec<Ease>::read(const nlohmann::json& j, Ease& v, FieldReader&) {
  if (!j.is_string()) throw FieldError("expected an ease name such as \"OutQuad\"");
  if (!easeFromName(j.get<std::string>(), v)) throw FieldError("unknown ease \"" + j.get<std::string>() + "\"");
}

}  // namespace platform
