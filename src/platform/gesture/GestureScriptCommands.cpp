// Runner commands for three-dimensional scenes, where the world plane z = 0 of pressw/movew is
// not where things are:
//   press3 X Y Z            the primary pointer pressed over world point (X, Y, Z)
//   move3 X Y Z [SECONDS]   the pointer (held or not) to that point, in a straight screen line
//                           over the given seconds (one frame per step), or at once
//   hover NAME              the pointer, not pressed, over the named object's collider

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/pointer/PointerScriptCommands.h"
#include "platform/runner/ScriptArgs.h"
#include "platform/runner/ScriptCommands.h"
#include "platform/runner/ScriptRunner.h"

namespace platform {

namespace {

using Args = std::vector<std::string>;

bool parsePoint(const Args& args, Vec3& point) {
  return args.size() >= 3 && parseScriptFloat(args[0], point.x) && parseScriptFloat(args[1], point.y) &&
         parseScriptFloat(args[2], point.z);
}

std::string press3(const Args& args, ScriptRunner&) {
  Vec3 world;
  if (args.size() != 3 || !parsePoint(args, world)) return "usage: press3 X Y Z";
  std::string error;
  auto point = PointerScriptCommands::screenPointOfWorld(world, error);
  if (!point) return error;
  Input::setPointer(*point);
  Input::setPointerButton(0, true);
  return {};
}

std::string move3(const Args& args, ScriptRunner& runner) {
  Vec3 world;
  float seconds = 0;
  if ((args.size() != 3 && args.size() != 4) || !parsePoint(args, world) ||
      (args.size() == 4 && (!parseScriptFloat(args[3], seconds) || seconds < 0)))
    return "usage: move3 X Y Z [SECONDS]";
  std::string error;
  auto to = PointerScriptCommands::screenPointOfWorld(world, error);
  if (!to) return error;
  const Vec2 from = Input::mousePosition().xy();
  const int steps = seconds > 0 ? std::max(1, static_cast<int>(std::ceil(seconds / runner.dt() - 1e-6))) : 0;
  for (int i = 1; i <= steps; ++i) {
    Input::setPointer(from + (*to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    if (!runner.runFrames(1)) return {};
  }
  Input::setPointer(*to);
  return {};
}

std::string hover(const Args& args, ScriptRunner& runner) {
  if (args.size() != 1) return "usage: hover NAME";
  std::string error;
  auto point = PointerScriptCommands::screenPointOf(args[0], runner, error);
  if (!point) return error;
  Input::setPointer(*point);
  return {};
}

}  // namespace

REGISTER_SCRIPT_COMMAND("press3", press3);
REGISTER_SCRIPT_COMMAND("move3", move3);
REGISTER_SCRIPT_COMMAND("hover", hover);

}  // namespace platform
