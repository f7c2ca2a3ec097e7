#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/AnimatedComponent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace platform {

AnimationSystem::AnimationSystem(World&) : lastTime_(Time::time()) {}

void AnimationSystem::add(AnimatedComponent& c) {
  c.liveFrame_ = Time::frameCount();
  live_.push_back(&c);
}

void AnimationSystem::remove(AnimatedComponent& c) {
  auto it = std::find(live_.begin(), live_.end(), &c);
  if (it == live_.end()) return;
  *it = nullptr;
  ++removed_;
}

size_t AnimationSystem::liveCount() const { return live_.size() - removed_; }

void AnimationSystem::animate() {
  double now = Time::time();
  double dt = std::max(0.0, now - lastTime_);
  lastTime_ = now;
  int frame = Time::frameCount();
  // Events may start or stop animations: those started now join this step, stopped ones are null.
  for (size_t i = 0; i < live_.size(); ++i)
    if (AnimatedComponent* c = live_[i]) c->advance(c->liveFrame_ == frame ? 0.0 : dt);
  if (removed_ > 0) {
    live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
    removed_ = 0;
  }
}

// After the tweens: both run in frame step 7.
REGISTER_SYSTEM(AnimationSystem);

}  // namespace platform
