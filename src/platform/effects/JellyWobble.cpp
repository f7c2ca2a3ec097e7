/*
 * Computes a sine-driven squash from game time and two fields, keeping no state between calls. The
 * depth from amplitude() feeds squashAt(), whose result drawMatrixAt() wraps as a scaling matrix.
 */
#include "platform/effects/JellyWobble.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {

namespace {
constexpr float kDepthPerHeatAndSpeed = 0.04f;
constexpr float kMaxDepth = 0.35f;  // beyond this the sprite reads as a flat line at the peak
constexpr float kWobblesPerSecondAtSpeedOne = 2.5f;
}  // namespace

void JellyWobble::describe(TypeBuilder<JellyWobble>& t) {
  t.field("speed", &JellyWobble::speed).field("heat", &JellyWobble::heat);
}

float JellyWobble::amplitude() const {
  if (!std::isfinite(speed) || !std::isfinite(heat)) return 0;
  // Heat 2 at speed 3 gives 0.04 * 2 * 3 = 0.24; heat 3 at speed 3 would give 0.36 and is held at
  // 0.35. Negative values count as 0.
  return std::clamp(kDepthPerHeatAndSpeed * std::max(heat, 0.0f) * std::max(speed, 0.0f), 0.0f, kMaxDepth);
}

Vec2 JellyWobble::squashAt(double time) const {
  // Speed 1 makes 2.5 full waves a second. The product stays in double so that large times keep a
  // smooth phase.
  const double phase = time * kWobblesPerSecondAtSpeedOne * std::max(speed, 0.0f) * 2.0 * 3.14159265358979;
  const float s = amplitude() * static_cast<float>(std::sin(phase));
  // With s at most 0.35, both scales stay between 0.65 and 1.35, so the sprite never flips.
  return {1.0f + s, 1.0f - s};
}

Mat4 JellyWobble::drawMatrixAt(double time) const {
  const Vec2 squash = squashAt(time);
  return Mat4::scaling({squash.x, squash.y, 1.0f});
}

void JellyWobble::dump(nlohmann::json& out) const {
  out["speed"] = speed;
  out["heat"] = heat;
}

REGISTER_TYPE(JellyWobble);

}  // namespace platform
