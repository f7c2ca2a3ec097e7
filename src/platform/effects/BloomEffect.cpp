/*
 * Turns the component's editable fields into the settings for the glow pass, limiting them only on
 * the way out.
 */
#include "platform/effects/BloomEffect.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform {

void BloomEffect::describe(TypeBuilder<BloomEffect>& t) {
  t.field("threshold", &BloomEffect::threshold).field("intensity", &BloomEffect::intensity);
}

BloomSettings BloomEffect::settings() const {
  BloomSettings s;
  s.enabled = isActiveAndEnabled();
  // The field itself stays as set: a threshold of 1.5 is passed on as 1, while dump() still shows
  // 1.5.
  s.threshold = std::clamp(threshold, 0.0f, 1.0f);
  s.intensity = std::max(intensity, 0.0f);
  return s;
}

void BloomEffect::dump(nlohmann::json& out) const {
  out["threshold"] = threshold;
}

REGISTER_TYPE(BloomEffect);

}  // namespace platform
