#pragma once
// Where an object named in a script shows on the screen, for the runner's tap and drag: services
// whose objects have no collider (user-interface elements) register a resolver, asked before the
// colliders of the scene.

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace platform {

class ScreenPointResolvers {
 public:
  // The screen point (pixels, origin bottom left) of the named object, or nullopt if not its own.
  using Resolver = std::function<std::optional<Vec2>(const std::string& name)>;
  static int add(Resolver resolver);
  static void remove(int id);
  static std::optional<Vec2> resolve(const std::string& name);
};

}  // namespace platform
