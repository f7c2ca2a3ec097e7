/*
 * Turns the primary button's state into pointer callbacks on scene objects once per frame. A press
 * picks a collider by ray and remembers it with its object; later drags and the release go to that
 * remembered object, not to whatever lies under the pointer by then. The blocked flag is shared by
 * the whole process, while the remembered press belongs to the instance and is dropped when the
 * scene unloads.
 */
#include "platform/pointer/PointerEvents.h"

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/pointer/ScreenHitTesters.h"

namespace platform {

namespace {
bool g_blocked = false;
}  // namespace

REGISTER_SYSTEM(PointerEvents);

PointerEvents::PointerEvents(World& world) : world_(world) {}

void PointerEvents::setBlocked(bool blocked) { g_blocked = blocked; }
bool PointerEvents::blocked() { return g_blocked; }

Collider* PointerEvents::colliderAt(Vec2 screenPoint) {
  Camera* camera = Camera::main();
  if (!camera) return nullptr;
  RaycastHit hit;
  // The ray reaches as far as the clip planes are apart: near 1 and far 100 give 99. A range of
  // zero or less falls back to unlimited.
  float reach = camera->farClipPlane() - camera->nearClipPlane();
  if (!Physics::raycast(camera->screenPointToRay(screenPoint), hit, reach > 0 ? reach : Physics::kUnlimited))
    return nullptr;
  return hit.collider;
}

void PointerEvents::pointerEvents() {
  Vec2 at = Input::mousePosition().xy();
  bool down = Input::getMouseButtonDown(0);
  if (down) press(at);
  // Down and up may both arrive in one frame, so the release is checked after the press and not
  // instead of it. The press frame itself sends no drag.
  if (Input::getMouseButtonUp(0))
    release(at);
  else if (!down && Input::getMouseButton(0))
    drag();
}

void PointerEvents::sceneUnloading() {
  pressed_.reset();
  pressedCollider_.reset();
}

void PointerEvents::press(Vec2 at) {
  pressed_.reset();
  pressedCollider_.reset();
  if (g_blocked || ScreenHitTesters::takes(at)) return;
  Collider* collider = colliderAt(at);
  if (!collider) return;
  // Stored before the callbacks, so pressedObject() already answers inside onPointerDown.
  pressedCollider_ = Ref<Collider>(collider);
  pressed_ = Ref<GameObject>(&collider->gameObject());
  world_.forEachLiveBehaviour(collider->gameObject(), [](Behaviour& b) { b.onPointerDown(); });
}

void PointerEvents::drag() {
  if (g_blocked) return;
  if (GameObject* object = pressed_.get()) world_.forEachLiveBehaviour(*object, [](Behaviour& b) { b.onPointerDrag(); });
}

void PointerEvents::release(Vec2 at) {
  GameObject* object = pressed_.get();
  Collider* pressedCollider = pressedCollider_.get();
  // Forgotten before the callbacks, so pressedObject() is null while they run.
  pressed_.reset();
  pressedCollider_.reset();
  if (!object) return;
  // Without the null check, a collider that is gone would equal a ray that hits nothing and count
  // as a click. While blocked, onPointerUp is still sent, but not onPointerUpAsButton.
  bool overSame = !g_blocked && pressedCollider && colliderAt(at) == pressedCollider;
  if (overSame) world_.forEachLiveBehaviour(*object, [](Behaviour& b) { b.onPointerUpAsButton(); });
  world_.forEachLiveBehaviour(*object, [](Behaviour& b) { b.onPointerUp(); });
}

}  // namespace platform
