#pragma once
// The legacy tween platform: rotation tweens given per axis, with the old loop types, as the
// game's swinging buttons use them. They run on the tween system's legacy channel, so pausing or
// killing an object's ordinary tweens leaves them alone (and the other way round).
//
//   LegacyTween::rotateTo(button, {.z = -20.0f, .time = 0.5f, .loop = LegacyLoop::PingPong});

#include <optional>

#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"

namespace platform {

class GameObject;

enum class LegacyLoop {
  None,      // once
  Loop,      // again and again from the start
  PingPong,  // there and back, forever
};

struct LegacyRotation {
  // Euler angles to reach; an axis left empty keeps its current angle.
  std::optional<float> x{}, y{}, z{};
  float time = 1;
  float delay = 0;
  Ease ease = Ease::Linear;
  LegacyLoop loop = LegacyLoop::None;
  Space space = Space::World;
};

class LegacyTween {
 public:
  static void rotateTo(GameObject& object, const LegacyRotation& rotation);
  // Stops every legacy tween of the object where it stands.
  static int stop(GameObject& object);
  static int countOf(const GameObject& object);
};

}  // namespace platform
