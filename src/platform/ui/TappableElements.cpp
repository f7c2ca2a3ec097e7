/*
 * Collects the buttons that can be tapped, with a path and a screen box for each, and emits them
 * as a trace on a script command. Canvas buttons come from a walk of the laid-out interface,
 * sprite buttons from a search of the world followed by a projection through the main camera. Both
 * end in boxAround, so every box is upright in screen pixels even where the element is turned.
 */
#include "platform/ui/TappableElements.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runner/ScriptCommands.h"
#include "platform/runner/ScriptRunner.h"
#include "platform/trace/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteButton.h"
#include "platform/ui/UiTree.h"

namespace platform::ui {

namespace {

std::string pathOf(const GameObject& object) {
  std::string path = object.name();
  // Each parent's name goes in front, so the walk up from the object yields a path that reads from
  // the root down.
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// Needs at least one point, as the first seeds both corners. Only the first count entries are
// read.
ScreenBox boxAround(const std::array<Vec2, 8>& points, size_t count) {
  ScreenBox box{points[0], points[0]};
  for (size_t i = 1; i < count; ++i) {
    box.min = {std::min(box.min.x, points[i].x), std::min(box.min.y, points[i].y)};
    box.max = {std::max(box.max.x, points[i].x), std::max(box.max.y, points[i].y)};
  }
  return box;
}

ScreenBox boxOf(const LaidOutRect& rect) {
  // The rect's corners relative to its pivot: width 100 with pivot 0.25 runs from -25 to 75.
  const Vec2 low{-rect.size.x * rect.pivot.x, -rect.size.y * rect.pivot.y};
  const Vec2 high = rect.size + low;
  // All four corners are mapped, because under rotation any of them can be the outermost. The
  // count of 4 keeps the unfilled half of the array out of the box.
  return boxAround({rect.screenPoint(low), rect.screenPoint({high.x, low.y}), rect.screenPoint(high),
                    rect.screenPoint({low.x, high.y})},
                   4);
}

// The collider's local box, seen through the camera; false when it has none.
bool colliderBox(const GameObject& object, const Camera& camera, ScreenBox& out) {
  Vec3 centre, half;
  // A box collider takes precedence when the object has both kinds.
  if (const auto* box = object.getComponent<BoxCollider>()) {
    centre = box->center();
    half = box->size() * 0.5f;
  } else if (const auto* sphere = object.getComponent<SphereCollider>()) {
    centre = sphere->center();
    half = {sphere->radius(), sphere->radius(), sphere->radius()};
  } else {
    return false;
  }
  std::array<Vec2, 8> corners;
  for (size_t i = 0; i < 8; ++i) {
    // The three low bits of i choose the side on x, y and z, so 0 to 7 visits each corner once: i
    // = 5 is +x, -y, +z.
    const Vec3 local{centre.x + (i & 1 ? half.x : -half.x), centre.y + (i & 2 ? half.y : -half.y),
                     centre.z + (i & 4 ? half.z : -half.z)};
    corners[i] = camera.worldToScreenPoint(object.transform().transformPoint(local)).xy();
  }
  out = boxAround(corners, 8);
  return true;
}

// Whether the button is interactable does not matter here, so a dimmed one is listed as well.
bool isTappableButton(const GameObject& object) {
  const auto* button = object.getComponent<Button>();
  return button && button->isActiveAndEnabled();
}

}  // namespace

bool ScreenBox::overlaps(const ScreenBox& o, float tolerance) const {
  // The shared extent must exceed the tolerance on both axes. Spans 0..10 and 8..20 share 2, which
  // counts at tolerance 1 but not at 2; boxes that merely touch do not overlap at 0.
  return std::min(max.x, o.max.x) - std::max(min.x, o.min.x) > tolerance &&
         std::min(max.y, o.max.y) - std::max(min.y, o.min.y) > tolerance;
}

bool ScreenBox::inside(Vec2 screen, float tolerance) const {
  return min.x >= -tolerance && min.y >= -tolerance && max.x <= screen.x + tolerance && max.y <= screen.y + tolerance;
}

std::vector<TappableElement> TappableElements::onScreen(const World& world) {
  std::vector<TappableElement> found;
  UiTree::forEachElement([&found](GameObject& object, const LaidOutRect& rect) {
    if (isTappableButton(object) && object.getComponent<RectTransform>()) found.push_back({pathOf(object), boxOf(rect), true});
  });
  const Camera* camera = Camera::main();
  // Sprite buttons have no screen position without a camera, so the canvas buttons alone are
  // returned.
  if (!camera) return found;
  // An object with a button for the press and one for the release is still one thing to tap.
  std::unordered_set<const GameObject*> listed;
  for (const SpriteButton* button : world.findObjectsOfType<SpriteButton>()) {
    // The enabled test comes first, so a disabled button does not mark its object as listed and
    // hide an enabled one beside it.
    if (!button->isActiveAndEnabled() || !listed.insert(&button->gameObject()).second) continue;
    ScreenBox box;
    // An object without a box or sphere collider is left out; onCanvas keeps its default of false.
    if (colliderBox(button->gameObject(), *camera, box)) found.push_back({pathOf(button->gameObject()), box});
  }
  return found;
}

namespace {

std::string traceTappables(const std::vector<std::string>& args, ScriptRunner& runner) {
  if (!args.empty()) return "usage: tappables";
  nlohmann::json list = nlohmann::json::array();
  for (const TappableElement& e : TappableElements::onScreen(runner.world()))
    list.push_back({{"path", e.path},
                    {"box", {e.box.min.x, e.box.min.y, e.box.max.x, e.box.max.y}},
                    {"kind", e.onCanvas ? "ui" : "sprite"}});
  const Vec2 screen = Input::screenSize();
  Trace::emit("tappables", {{"screen", {screen.x, screen.y}}, {"elements", list}});
  return {};
}

}  // namespace

REGISTER_SCRIPT_COMMAND("tappables", traceTappables);

}  // namespace platform::ui
