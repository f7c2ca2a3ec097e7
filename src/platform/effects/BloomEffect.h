#pragma once
// The glow image effect of the camera on the same object: pixels brighter than `threshold` bleed
// light around them, added back with `intensity`. Turned on and off with the component itself.

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gpu/DrawList.h"

namespace platform {

class BloomEffect : public Component {
 public:
  float threshold = 0.9f;
  float intensity = 0.8f;

  static void describe(TypeBuilder<BloomEffect>& t);
  // What the camera pass uses; off unless the component is enabled on an active object.
  BloomSettings settings() const;
  void dump(nlohmann::json& out) const override;
};

}  // namespace platform
