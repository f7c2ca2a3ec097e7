/*
 * Brings the press tool and its cream blobs onto the slime in two ways. A pointer press in update
 * moves the tool to the point hit and hangs a blob there that is already being pressed;
 * PressDownEffect lowers the tool by a tween, and Effect then stamps a blob on the surface below.
 * Both ways make the blob a child of Stainer through spawnBlob, and CreamRiple runs it from there.
 * play_S gates the squish sound, and isdown tells which half of the PressDownEffect toggle comes
 * next.
 */
#include "cream/CreateCream.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "cream/CreamColour.h"
#include "cream/CreamRiple.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gesture/FingerDragTranslate.h"
#include "platform/gesture/FingerTap.h"
#include "platform/graphics/Renderer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"
#include "slime_body/ScreenRay.h"

using namespace platform;

namespace {
// Limits both the pointer ray in update and the downward ray in stampBlob.
constexpr float kTapReach = 100;
}

void CreateCream::describe(TypeBuilder<CreateCream>& t) {
  t.field("play_S", &CreateCream::play_S)
      .field("slimeMat", &CreateCream::slimeMat)
      .field("slime", &CreateCream::slime)
      .field("Stainer", &CreateCream::Stainer)
      .field("prefab", &CreateCream::prefab)
      .field("isdown", &CreateCream::isdown)
      .op("PressDownEffect", &CreateCream::PressDownEffect)
      .op("PressUpEffect", &CreateCream::PressUpEffect)
      .op("Effect", &CreateCream::Effect);
}

// Looked up by name on each call; null when the object or its source is absent, so callers test
// it.
AudioSource* CreateCream::squishSound() {
  GameObject* sound = World::current().find("slime_s");
  return sound ? sound->getComponent<AudioSource>() : nullptr;
}

void CreateCream::start() {
  play_S = true;
  // True means the first PressDownEffect lowers the tool.
  isdown = true;
  if (GameObject* body = slime.get())
    if (MaterialRef colour = creamColour(*this, slimeMat))
      if (auto* renderer = body->getComponent<Renderer>()) renderer->setSharedMaterial(colour);
  SoundManager::PauseMusic(0.5f);
}

// The place is set after parenting, so it is relative to the tool. Null when the prefab yields no
// object.
GameObject* CreateCream::spawnBlob(GameObject& tool) {
  GameObject* blob = prefab.instantiate(Placement::under(&tool.transform(), false));
  if (blob) {
    blob->transform().setLocalPosition({0, kBlobDrop, 0});
    blob->transform().setLocalRotation(Quat::identity());
  }
  return blob;
}

// The stamp stops at a fixed height, but the slime may stand taller than that: the stamped blob
// goes onto whatever surface is under the tool, as a tapped blob does, so it is never buried.
GameObject* CreateCream::stampBlob(GameObject& tool) {
  GameObject* blob = spawnBlob(tool);
  const Vec3 at = tool.transform().position();
  RaycastHit surface;
  // The ray starts no lower than kToolUpY: with the tool down at 0.4 it starts at 4, above a
  // taller slime. A surface at 0.9 puts the blob at about 0.826. With no hit the blob stays where
  // spawnBlob put it.
  if (blob && Physics::raycast(Vec3{at.x, std::max(at.y, kToolUpY), at.z}, Vec3{0, -1, 0}, surface, kTapReach))
    blob->transform().setPosition(surface.point + Vec3{0, kBlobDrop, 0});
  return blob;
}

void CreateCream::placeBlob(GameObject& tool, Vec3 point) {
  // A world hit point is written as a local position; the two agree only while the tool's parent
  // adds no offset, turn or scale.
  tool.transform().setLocalPosition(point);
  // The button went down before this blob existed, so the press is handed to it here.
  if (GameObject* blob = spawnBlob(tool))
    if (auto* riple = blob->getComponent<CreamRiple>()) riple->ispress = true;
}

void CreateCream::update() {
  if (Input::getMouseButtonDown(0)) {
    RaycastHit hit;
    if (!ScreenRay::castFromPointer(hit, kTapReach)) return;
    Log::info(hit.gameObject()->name());
    GameObject* tool = Stainer.get();
    // One tapped blob at a time: while the tool still has a child, a tap neither moves it nor adds
    // cream, though the squish may still sound.
    if (tool && tool->transform().childCount() == 0) placeBlob(*tool, hit.point);
    if (AudioSource* sound = squishSound(); sound && !sound->isPlaying() && play_S) sound->play();
  } else if (Input::getMouseButtonUp(0)) {
    if (AudioSource* sound = squishSound()) sound->stop();
  }
}

// Shared by both lifting paths. Clearing play_S keeps later taps from starting the squish, as only
// start sets it again in this class.
void CreateCream::liftTool() {
  if (GameObject* tool = Stainer.get())
    Tween::moveLocalAxisTo(*tool, Axis::Y, kToolUpY, kToolSeconds).ease(Ease::InFlash);
  if (AudioSource* sound = squishSound()) sound->stop();
  play_S = false;
}

// Works as a toggle: the first call lowers, the second lifts, the third lowers. PressUpEffect
// lifts without touching isdown, so it does not change whose turn is next.
void CreateCream::PressDownEffect() {
  const bool wasDown = isdown;
  isdown = !isdown;
  if (!wasDown) {
    liftTool();
    return;
  }
  if (GameObject* tool = Stainer.get())
    Tween::moveLocalAxisTo(*tool, Axis::Y, kToolDownY, kToolSeconds).ease(Ease::InFlash).onComplete(*this, [this] {
      // Stamping waits for the tween to end, so the cream appears when the tool has arrived.
      Effect();
    });
}

void CreateCream::PressUpEffect() { liftTool(); }

// Turns off dragging and tapping on the tool before stamping; nothing in this class turns them on
// again. Unlike placeBlob it leaves ispress as the prefab has it.
void CreateCream::Effect() {
  GameObject* tool = Stainer.get();
  if (!tool) return;
  if (auto* drag = tool->getComponent<FingerDragTranslate>()) drag->setEnabled(false);
  if (auto* tap = tool->getComponent<FingerTap>()) tap->setEnabled(false);
  stampBlob(*tool);
  if (AudioSource* sound = squishSound()) sound->stop();
}

void CreateCream::dump(nlohmann::json& out) const {
  out["play_S"] = play_S;
  out["isdown"] = isdown;
  const GameObject* tool = Stainer.get();
  out["blobsUnderTool"] = tool ? tool->transform().childCount() : 0;
}

REGISTER_TYPE(CreateCream);
