#pragma once
// What the animation system steps once a frame (frame step 7): animators and legacy animations.
// It takes part while it is enabled on an active object.

#include "platform/core/Component.h"

namespace platform {

class AnimatedComponent : public Component {
 public:
  // Game seconds since the last step; 0 in the frame it became live, so a state played or
  // entered in a frame shows its first pose in that frame.
  virtual void advance(double dt) = 0;

  void onEnable() final;
  void onDisable() final;

 protected:
  // After it becomes live / before it stops.
  virtual void started() {}
  virtual void stopped() {}

 private:
  friend class AnimationSystem;
  int liveFrame_ = -1;
};

}  // namespace platform
