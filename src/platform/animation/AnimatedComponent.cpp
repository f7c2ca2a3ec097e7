/*
 * Registers the component with its world's animation system while enabled. started() follows
 * joining and stopped() precedes leaving; both run even if the world has no such system.
 */
#include "platform/animation/AnimatedComponent.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

void AnimatedComponent::onEnable() {
  if (auto* s = gameObject().world().system<AnimationSystem>()) s->add(*this);
  started();
}

void AnimatedComponent::onDisable() {
  stopped();
  if (auto* s = gameObject().world().system<AnimationSystem>()) s->remove(*this);
}

}  // namespace platform
