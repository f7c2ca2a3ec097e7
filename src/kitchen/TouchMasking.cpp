/*
 * Paints while the button is held: each frame whose pointer ray hits a collider may lay one piece
 * of Mask, keeps the cream sound going and counts a checkpoint if that was hit. The receiver is
 * told once enough checkpoints are counted.
 */
#include "kitchen/TouchMasking.h"

#include <cmath>

#include "kitchen/KitchenHandOn.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/pointer/GrabDrag.h"

using namespace platform;

void TouchMasking::describe(TypeBuilder<TouchMasking>& t) {
  t.field("ParentObject", &TouchMasking::ParentObject)
      .field("reciverObject", &TouchMasking::reciverObject)
      .field("MethodName", &TouchMasking::MethodName)
      .field("maskNum", &TouchMasking::maskNum)
      .field("TotalMaskNumber", &TouchMasking::TotalMaskNumber)
      .field("Mask", &TouchMasking::Mask)
      .field("pieceCell", &TouchMasking::pieceCell,
             [](float v) { return v > 0 ? std::string() : std::string("must be above 0"); })
      .op("RestMask", &TouchMasking::RestMask);
}

void TouchMasking::awake() {
  kitchen::reportMissing(*this, true, static_cast<bool>(Mask), "Mask");
  kitchen::reportMissing(*this, true, static_cast<bool>(reciverObject), "reciverObject");
}

// Clears only the count; pieces already laid, their cells and the switched-off checkpoints stay as
// they are.
void TouchMasking::RestMask() { maskNum = 0; }

void TouchMasking::dump(nlohmann::json& out) const {
  out["maskNum"] = maskNum;
  out["stamps"] = stamps_;
  out["pieces"] = cells_.size();
}

void TouchMasking::update() {
  if (!Input::getMouseButton(0)) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  const Vec3 w = GrabDrag::pointerWorld(Input::mousePosition(), 0);
  RaycastHit hit;
  if (!Physics::raycast(cam->screenPointToRay(Input::mousePosition()), hit)) return;
  stamp(w);
  playCreamSound();
  if (GameObject* object = hit.gameObject(); object && object->compareTag("Mask")) touchCheckpoint(*object);
}

void TouchMasking::stamp(Vec3 at) {
  ++stamps_;
  // With pieceCell 0.5, x = -0.2 falls in cell -1 and y = 1.3 in cell 2. Rounding down matters:
  // cutting off the fraction would merge the cells on both sides of zero.
  const auto cx = static_cast<int64_t>(std::floor(at.x / pieceCell));
  const auto cy = static_cast<int64_t>(std::floor(at.y / pieceCell));
  // The key holds x in the upper 32 bits and y in the lower; the mask stops a negative y from
  // spilling into x's half.
  if (!cells_.insert((cx << 32) ^ (cy & 0xffffffff)).second) return;  // this cell shows a piece already
  if (!Mask) return;
  Placement where = Placement::at(Vec3{at.x, at.y, 0}, Quat::identity(), ParentObject ? &ParentObject->transform() : nullptr);
  Mask.instantiate(where);
}

void TouchMasking::playCreamSound() {
  GameObject* cream = World::current().find("Cream");
  auto* source = cream ? cream->getComponent<AudioSource>() : nullptr;
  if (source && !source->isPlaying()) source->play();
}

void TouchMasking::touchCheckpoint(GameObject& checkpoint) {
  // With its collider off, later rays miss this checkpoint, so it counts once.
  if (auto* box = checkpoint.getComponent<BoxCollider>()) box->setEnabled(false);
  ++maskNum;
  // The count must exceed the total: with a total of 5 the sixth checkpoint sends the message, and
  // so does each one after it.
  if (maskNum > TotalMaskNumber && reciverObject) reciverObject->sendMessage(MethodName);
}

REGISTER_TYPE(TouchMasking);
