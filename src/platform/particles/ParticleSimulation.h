#pragma once
// Steps every live particle system once a frame, with the tweens and animators (frame step 7).

#include "platform/core/System.h"

namespace platform {

class ParticleSimulation : public System {
 public:
  explicit ParticleSimulation(World&) {}
  void animate() override;
};

}  // namespace platform
