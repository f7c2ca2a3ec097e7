#include "platform/rope/RopeSystem.h"

#include "platform/rope/Rope.h"
#include "platform/time/Time.h"

namespace platform {

void RopeSystem::fixedStep() {
  const float dt = Time::fixedDeltaTime();
  for (Rope* rope : Rope::live()) rope->step(dt);
}

void RopeSystem::animate() {
  for (Rope* rope : Rope::live()) rope->writeStrand();
}

// After the physics step, so a rope sees bodies where this step left them.
REGISTER_SYSTEM(RopeSystem);

}  // namespace platform
