#pragma once
// Steps every live rope on the fixed time step, and redraws their strands once a frame after
// the tweens and animators have moved their anchors.

#include "platform/core/System.h"

namespace platform {

class World;

class RopeSystem : public System {
 public:
  explicit RopeSystem(World&) {}
  void fixedStep() override;
  void animate() override;
};

}  // namespace platform
