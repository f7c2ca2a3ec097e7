#pragma once
// Steps the live animators and legacy animations once a frame, after the tweens, in the order
// they became live.

#include <vector>

#include "platform/core/System.h"

namespace platform {

class AnimatedComponent;

class AnimationSystem : public System {
 public:
  explicit AnimationSystem(World& world);
  void animate() override;

  void add(AnimatedComponent& c);
  void remove(AnimatedComponent& c);
  size_t liveCount() const;

 private:
  std::vector<AnimatedComponent*> live_;  // null where one stopped; compacted after the step
  size_t removed_ = 0;
  double lastTime_ = 0;
};

}  // namespace platform
