/*
 * Lets the pointer carry a handle and turns its movement into pouring. A press casts a ray and
 * starts a drag only if it hits this handle; each later frame moves the handle and, for the
 * pouring ones, advances the static counters of scene_1, which scene_1 draws and completes in its
 * own update. Releasing puts the handle back at old_pos.
 */
#include "lab/drag_1.h"

#include "lab/LabScene.h"
#include "lab/scene_1.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {

constexpr float kLayerStart = 60;

bool isBagPour(const std::string& n) {
  return n == "glue_drag" || n == "water_drag" || n == "color_drag" || n == "glove_drag";
}
bool isAddOnPour(const std::string& n) { return n == "paste_drag" || n == "orbez_drag"; }

// How fast each bag's bowl layer rises per moving frame: water fills five times as fast as glue.
float layerRate(const std::string& n) {
  // The layer rises only above kLayerStart, in the 40 steps from 61 to 100, so glue adds 40 times
  // 0.5, which is 20, and water 40 times 2.5, which is 100.
  if (n == "glove_drag") return 1.5f;
  if (n == "water_drag") return 2.5f;
  return 0.5f;
}

scene_1* lab_controller() {
  GameObject* o = lab::find("Scene1");
  return o ? o->getComponent<scene_1>() : nullptr;
}

}  // namespace

void drag_1::describe(TypeBuilder<drag_1>& t) { t.field("old_pos", &drag_1::old_pos); }

void drag_1::start() { lastChecked_ = transform().position(); }

// Compares names, not objects, so two handles must not share a name.
bool drag_1::targetIsThisHandle() const {
  GameObject* t = target.get();
  return t && t->name() == gameObject().name();
}

void drag_1::update() {
  if (Input::getMouseButtonDown(0)) press();
  // Release comes before drag, so that the frame of the release does not move the handle away from
  // its rest place again.
  if (Input::getMouseButtonUp(0)) release();
  if (isMouseDrag) drag();
}

void drag_1::press() {
  Camera* camera = Camera::main();
  // Cleared before anything can return, so that release never acts on what an earlier press hit.
  target.reset();
  if (!camera) return;
  RaycastHit hit;
  if (Physics::raycast(camera->screenPointToRay(Input::mousePosition()), hit)) target = Ref<GameObject>(hit.gameObject());
  if (!targetIsThisHandle()) return;
  isMouseDrag = true;
  const Vec3 at = target->transform().position();
  screenPosition = camera->worldToScreenPoint(at);
  const Vec3 pointer = Input::mousePosition();
  grab_.begin(at, {pointer.x, pointer.y, 0}, screenPosition.z);
  offset = grab_.offset();
  // Starting from the grab point keeps the grab itself from counting as movement.
  lastChecked_ = at;
  ActionDownEvent.raise();
}

void drag_1::release() {
  const bool wasDragging = isMouseDrag;
  isMouseDrag = false;
  if (targetIsThisHandle()) target->transform().setLocalPosition(old_pos);
  if (gameObject().name() == "glue_drag") scene_1::play_it = false;
  lab::stopSound(lab::clip::kPour);
  if (wasDragging) ActionUpEvent.raise();
}

// Needs a live target, which drag has checked. It also stores the new position, so a second call
// in the same frame would report no movement. The limit is on the squared length and stands for a
// millionth of a unit.
bool drag_1::movedSinceLastCheck() {
  const Vec3 now = target->transform().position();
  const bool moved = (now - lastChecked_).sqrLength() > 1e-12f;
  lastChecked_ = now;
  return moved;
}

void drag_1::drag() {
  GameObject* t = target.get();
  if (!t) {
    isMouseDrag = false;
    return;
  }
  const Vec3 pointer = Input::mousePosition();
  // Handing offset back each frame lets a value changed during the drag take effect.
  grab_.setOffset(offset);
  t->transform().setPosition(grab_.follow({pointer.x, pointer.y, 0}, screenPosition.z));
  ActionMoveEvent.raise();
  const std::string& name = t->name();
  if (isBagPour(name)) bagPour(name);
  else if (isAddOnPour(name)) addOnPour();
}

void drag_1::bagPour(const std::string& name) {
  // Holding the bag still only pauses the pour: the counters stay, and the next movement goes on
  // from them.
  if (!movedSinceLastCheck()) {
    scene_1::play_it = false;
    lab::stopSound(lab::clip::kPour);
    return;
  }
  scene_1::play_it = true;
  scene_1::glueVal += 1;
  scene_1::pasteVal -= 1;
  if (scene_1* lab = lab_controller()) {
    if (name == "water_drag") lab::setActive(lab->waterObj2, true);
    else if (name == "glue_drag") lab::setActive(lab->glue2_obj, true);
    else if (name == "color_drag") {
      lab::setActive(lab->dropClr, true);
      lab::setSkinnedMaterial(lab::find("dropping_clr"), lab->slimeMaterial());
    } else if (name == "glove_drag") lab::setActive(lab->gloveDroping, true);
  }
  if (scene_1::glueVal > kLayerStart) scene_1::waterLayer += layerRate(name);
  lab::keepPlaying(lab::clip::kPour);
}

void drag_1::addOnPour() {
  if (!movedSinceLastCheck()) {
    scene_1::play_it = false;
    return;
  }
  scene_1::play_it = true;
  scene_1::pasteVal -= 1;
  scene_1::glueVal += 1;
}

REGISTER_TYPE(drag_1);
