#include "platform/particles/ParticleSimulation.h"

#include "platform/graphics/LiveList.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/time/Time.h"

namespace platform {

void ParticleSimulation::animate() {
  const float dt = static_cast<float>(Time::deltaTime());
  // By index: a collision callback may switch a system off, which leaves a gap in the list.
  const auto& systems = LiveList<ParticleSystem>::all();
  for (size_t i = 0; i < systems.size(); ++i)
    if (systems[i]) systems[i]->simulate(dt);
}

REGISTER_SYSTEM(ParticleSimulation);

}  // namespace platform
