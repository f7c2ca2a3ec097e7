/*
 * Lets scripts play the pointer by writing the same Input state that the game reads, then running
 * frames so that the game reacts to it. Targets are first turned into screen points, from a world
 * position through the main camera or from an object's name. Each command returns an empty text
 * when it is done and a usage or error text when it could not start. pressw and movew run no
 * frames themselves, while tap and drag run theirs through the runner.
 */
#include "platform/pointer/PointerScriptCommands.h"

#include <cmath>
#include <cstdlib>

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/pointer/ScreenPointResolvers.h"
#include "platform/runner/ScriptArgs.h"
#include "platform/runner/ScriptCommands.h"
#include "platform/runner/ScriptRunner.h"

namespace platform {

namespace {

void pressAt(Vec2 point) {
  Input::setPointer(point);
  Input::setPointerButton(0, true);
}

}  // namespace

std::optional<Vec2> PointerScriptCommands::screenPointOfWorld(Vec3 world, std::string& error) {
  Camera* camera = Camera::main();
  if (!camera) {
    error = "there is no main camera (a live Camera on an object tagged \"MainCamera\")";
    return std::nullopt;
  }
  Vec3 screen = camera->worldToScreenPoint(world);
  // A perspective projection gives no usable screen point at or behind the eye. An orthographic
  // one does not divide by depth, so it is let through.
  if (!camera->orthographic() && screen.z <= 0) {
    error = "the point is behind the main camera";
    return std::nullopt;
  }
  return screen.xy();
}

std::optional<Vec2> PointerScriptCommands::screenPointOf(const std::string& name, ScriptRunner& runner,
                                                        std::string& error) {
  // Resolvers go first, so a user-interface element wins over a scene object of the same name.
  if (auto point = ScreenPointResolvers::resolve(name)) return point;
  GameObject* object = runner.world().find(name);
  if (!object) {
    error = "no active object named \"" + name + "\"";
    return std::nullopt;
  }
  Collider* collider = object->getComponent<Collider>();
  if (!collider) {
    error = "\"" + name + "\" has no collider to aim at";
    return std::nullopt;
  }
  // Aims at the collider's centre, since the collider is what a press ray has to hit and it may
  // sit away from the object's origin.
  return screenPointOfWorld(collider->worldCenter(), error);
}

std::string PointerScriptCommands::pointAtWorld(const Args& args, bool press, const char* usage) {
  float x = 0, y = 0;
  if (args.size() != 2 || !parseScriptFloat(args[0], x) || !parseScriptFloat(args[1], y)) return usage;
  std::string error;
  auto point = screenPointOfWorld({x, y, 0}, error);
  if (!point) return error;
  Input::setPointer(*point);
  // pressw leaves the button held, so movew commands after it act as a drag.
  if (press) Input::setPointerButton(0, true);
  return {};
}

std::string PointerScriptCommands::pressWorld(const Args& args, ScriptRunner&) {
  return pointAtWorld(args, true, "usage: pressw X Y");
}

std::string PointerScriptCommands::moveWorld(const Args& args, ScriptRunner&) {
  return pointAtWorld(args, false, "usage: movew X Y");
}

std::string PointerScriptCommands::tap(const Args& args, ScriptRunner& runner) {
  if (args.size() != 1) return "usage: tap NAME";
  std::string error;
  auto point = screenPointOf(args[0], runner, error);
  if (!point) return error;
  pressAt(*point);
  // The press needs a frame of its own before the button goes up. A false from runFrames ends the
  // command there, with no error text.
  if (!runner.runFrames(1)) return {};
  Input::setPointerButton(0, false);
  runner.runFrames(1);
  return {};
}

std::string PointerScriptCommands::drag(const Args& args, ScriptRunner& runner) {
  float x = 0, y = 0, seconds = 0;
  if (args.size() != 4 || !parseScriptFloat(args[1], x) || !parseScriptFloat(args[2], y) || !parseScriptFloat(args[3], seconds) || seconds < 0)
    return "usage: drag NAME X Y SECONDS";
  int steps = 0;
  if (std::string e = runner.framesFor(seconds, "drag over " + args[3] + " s", steps); !e.empty()) return e;
  // Zero seconds still makes one step, which avoids dividing by zero below and jumps straight to
  // the target with t = 1.
  steps = std::max(1, steps);
  std::string error;
  auto from = screenPointOf(args[0], runner, error);
  if (!from) return error;
  // Both ends are worked out before the press, so a bad name or target leaves the pointer
  // untouched.
  auto to = screenPointOfWorld({x, y, 0}, error);
  if (!to) return error;
  pressAt(*from);
  // One frame at the starting point lets the object be grabbed there before the pointer moves.
  if (!runner.runFrames(1)) return {};
  for (int i = 1; i <= steps; ++i) {
    // Counting from 1 makes the last step land on the target: 4 steps give t = 0.25, 0.5, 0.75 and
    // 1. The release comes after that frame, at the same point.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    Input::setPointer(*from + (*to - *from) * t);
    if (!runner.runFrames(1)) return {};
  }
  Input::setPointerButton(0, false);
  runner.runFrames(1);
  return {};
}

REGISTER_SCRIPT_COMMAND("pressw", PointerScriptCommands::pressWorld);
REGISTER_SCRIPT_COMMAND("movew", PointerScriptCommands::moveWorld);
REGISTER_SCRIPT_COMMAND("tap", PointerScriptCommands::tap);
REGISTER_SCRIPT_COMMAND("drag", PointerScriptCommands::drag);

}  // namespace platform
