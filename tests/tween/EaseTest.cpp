#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

using namespace platform;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  double expected;  // worked out from the curve's formula by hand
};

// Every ease at the middle (and the in-out ones at a quarter, where they differ from each other).
const EaseCase kMiddles[] = {
    {Ease::Linear, 0.5f, 0.5},
    {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},       // 1 - cos(t pi/2)
    {Ease::OutSine, 0.5f, std::sin(kPi / 4)},          // sin(t pi/2)
    {Ease::InOutSine, 0.25f, (1 - std::cos(kPi / 4)) / 2},
    {Ease::InQuad, 0.5f, 0.25},
    {Ease::OutQuad, 0.5f, 0.75},
    {Ease::InOutQuad, 0.25f, 0.125},                   // 2 t^2
    {Ease::InOutQuad, 0.75f, 0.875},
    {Ease::InCubic, 0.5f, 0.125},
    {Ease::OutCubic, 0.5f, 0.875},
    {Ease::InOutCubic, 0.25f, 0.0625},                 // 4 t^3
    {Ease::InQuart, 0.5f, 0.0625},
    {Ease::OutQuart, 0.5f, 0.9375},
    {Ease::InOutQuart, 0.25f, 0.03125},                // 8 t^4
    {Ease::InQuint, 0.5f, 0.03125},
    {Ease::OutQuint, 0.5f, 0.96875},
    {Ease::InOutQuint, 0.25f, 0.015625},               // 16 t^5
    {Ease::InExpo, 0.5f, 0.03125},                     // 2^(10t - 10)
    {Ease::OutExpo, 0.5f, 0.96875},                    // 1 - 2^(-10t)
    {Ease::InOutExpo, 0.25f, 0.015625},                // 2^(20t - 10) / 2
    {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75)},         // 1 - sqrt(1 - t^2)
    {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
    {Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75)) / 2},
    {Ease::InBack, 0.5f, -0.0876975},                  // t^2 ((s + 1) t - s), s = 1.70158
    {Ease::OutBack, 0.5f, 1.0876975},
    {Ease::InOutBack, 0.25f, -0.0996818},             // s2 = 1.525 s: (2t)^2 ((s2 + 1) 2t - s2) / 2
    {Ease::InElastic, 0.5f, -0.015625},                // -2^(10(t-1)) sin((t - 1 - p/4) 2pi/p), p = 0.3
    {Ease::OutElastic, 0.5f, 1.015625},
    {Ease::InOutElastic, 0.5f, 0.5},
    {Ease::InBounce, 0.5f, 0.234375},                  // 1 - OutBounce(1 - t)
    {Ease::OutBounce, 0.5f, 0.765625},                 // 7.5625 (t - 1.5/2.75)^2 + 0.75
    {Ease::InOutBounce, 0.25f, 0.1171875},
    {Ease::Flash, 0.5f, 0.5},                          // one flash: the plain family curve
    {Ease::InFlash, 0.5f, 0.25},
    {Ease::OutFlash, 0.5f, 0.75},
    {Ease::InOutFlash, 0.25f, 0.125},
};

}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (const std::string& name : easeNames()) {
    Ease e{};
    ASSERT_TRUE(easeFromName(name, e)) << name;
    EaseCurve curve = EaseCurve::of(e);
    EXPECT_NEAR(curve(0), 0.0, 1e-6) << name;
    EXPECT_NEAR(curve(1), 1.0, 1e-6) << name;
  }
}

TEST(EaseTest, MiddlesMatchTheirFormulas) {
  for (const EaseCase& c : kMiddles)
    EXPECT_NEAR(EaseCurve::of(c.ease)(c.t), c.expected, 1e-5) << easeName(c.ease) << " at " << c.t;
}

TEST(EaseTest, ShapeParametersChangeTheCurves) {
  // Overshoot 0 turns Back into a cubic.
  EXPECT_NEAR((EaseCurve{Ease::InBack, 0, 0})(0.5f), 0.125, 1e-6);
  // Amplitude 2, period 0.4: s = p/(2 pi) asin(1/2) = p/12; -2 * 2^-5 sin((-0.5 - p/12) 2pi/p) at 0.5.
  double p = 0.4, s = p / 12;
  double expected = -2 * std::pow(2.0, -5) * std::sin((-0.5 - s) * 2 * kPi / p);
  EXPECT_NEAR((EaseCurve{Ease::InElastic, 2, 0.4f})(0.5f), expected, 1e-5);
  // Three flashes: at the end, back at the start, at the end again.
  EaseCurve three{Ease::Flash, 3, 0};
  EXPECT_NEAR(three(1.0f / 3), 1.0, 1e-5);
  EXPECT_NEAR(three(2.0f / 3), 0.0, 1e-5);
  EXPECT_NEAR(three(1), 1.0, 1e-6);
  // An even count is made odd, so the tween still ends at its end value.
  EXPECT_NEAR((EaseCurve{Ease::InFlash, 2, 0})(1), 1.0, 1e-6);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (const std::string& name : easeNames()) {
    Ease e{};
    ASSERT_TRUE(easeFromName(name, e));
    EXPECT_EQ(name, easeName(e));
  }
  Ease e{};
  EXPECT_FALSE(easeFromName("OutBak", e));
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}
