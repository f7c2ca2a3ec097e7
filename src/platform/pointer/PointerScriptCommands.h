#pragma once
// Runner commands that aim the pointer at the world and at objects:
//   pressw X Y / movew X Y   the primary pointer at world point (X, Y, 0) as the main camera shows it
//   tap NAME                 press on the named object, one frame, release, one frame
//   drag NAME X Y S          press on the named object, move to world point (X, Y) over S seconds,
//                            release, one frame
// An object's screen point comes from the resolvers (user interface) or its collider's centre.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class ScriptRunner;

class PointerScriptCommands {
 public:
  using Args = std::vector<std::string>;
  static std::string pressWorld(const Args& args, ScriptRunner& runner);
  static std::string moveWorld(const Args& args, ScriptRunner& runner);
  static std::string tap(const Args& args, ScriptRunner& runner);
  static std::string drag(const Args& args, ScriptRunner& runner);

  // Where the named active object shows on the screen, or an error text.
  static std::optional<Vec2> screenPointOf(const std::string& name, ScriptRunner& runner, std::string& error);
  static std::optional<Vec2> screenPointOfWorld(Vec3 world, std::string& error);

 private:
  static std::string pointAtWorld(const Args& args, bool press, const char* usage);
};

}  // namespace platform
