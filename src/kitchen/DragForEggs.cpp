/*
 * Carries an egg from its resting place to the bowl and runs the cracking sequence there. A
 * release inside the drop area locks the drag and starts a glide, whose completion starts the
 * crack routine; a release elsewhere sends the egg home with the drag still enabled. The routine
 * ends by moving the egg away and handing on to the next station, which happens at most once per
 * object.
 */
#include "kitchen/DragForEggs.h"

#include "audio/SoundManager.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/Tween.h"

using namespace platform;

void DragForEggs::describe(TypeBuilder<DragForEggs>& t) {
  t.inherit<KitchenDrag>()
      .field("isDragWork", &DragForEggs::isDragWork)
      .field("waterComplete", &DragForEggs::waterComplete)
      .field("oilComplete", &DragForEggs::oilComplete)
      .field("isIAmFirst", &DragForEggs::isIAmFirst)
      .field("XArea", &DragForEggs::XArea)
      .field("YArea", &DragForEggs::YArea)
      .field("EggBreak", &DragForEggs::EggBreak)
      .field("EggLayerScale", &DragForEggs::EggLayerScale)
      .field("totalTurns", &DragForEggs::totalTurns)
      .field("materialInBowl", &DragForEggs::materialInBowl)
      .field("ItemPositionInArea", &DragForEggs::ItemPositionInArea)
      .field("ItemOldPosToGoBack", &DragForEggs::ItemOldPosToGoBack)
      .field("isPlayMusicAndParticles", &DragForEggs::isPlayMusicAndParticles)
      .field("eggCrackSound", &DragForEggs::eggCrackSound)
      .enumField("call", &DragForEggs::call, kitchenCallNames())
      .field("reciverObject", &DragForEggs::reciverObject)
      .field("MethodName", &DragForEggs::MethodName)
      .field("nextItem", &DragForEggs::nextItem)
      .field("itemPos", &DragForEggs::itemPos)
      .field("partic", &DragForEggs::partic)
      .field("isPlay", &DragForEggs::isPlay)
      .field("ItemScaleToHint", &DragForEggs::ItemScaleToHint)
      .op("CrackTheEgg", &DragForEggs::CrackTheEgg)
      .op("OutOfTheScene", &DragForEggs::OutOfTheScene)
      .op("CallNext", &DragForEggs::CallNext)
      .op("CompleteCheck", &DragForEggs::CompleteCheck)
      .routine("Co_CrackEgg", &DragForEggs::Co_CrackEgg);
}

void DragForEggs::awake() {
  oneTimeonly = false;
  camera = Ref<Camera>(Camera::main());
  using kitchen::reportMissing;
  reportMissing(*this, call == ObjectCall::MethodCall, static_cast<bool>(reciverObject), "reciverObject");
  reportMissing(*this, call == ObjectCall::ItemCall, static_cast<bool>(nextItem), "nextItem");
  reportMissing(*this, isPlay, static_cast<bool>(partic), "partic");
}

void DragForEggs::start() {
  camera = Ref<Camera>(Camera::main());
  // An egg flagged as first slides to its home position by itself, 0.5 s after the start; others
  // stay where the scene put them.
  if (isIAmFirst) Tween::moveLocalTo(gameObject(), ItemOldPosToGoBack, 1).delay(0.5f);
  if (ItemScaleToHint) kitchen::startHintPulse(gameObject());
}

void DragForEggs::onPointerDown() {
  // Depth 0 is used here and in onPointerDrag instead of screenPoint.z. The two must agree, or the
  // egg would jump away from the finger on the first drag frame.
  grab(0);
  ActionDownEvent.raise();
  // The endless hint pulse would otherwise go on changing the scale while the egg is carried.
  if (ItemScaleToHint) Tween::pauseAll(gameObject());
}

void DragForEggs::onPointerDrag() {
  const Vec3 p = followed(0);
  ActionMoveEvent.raise();
  if (isDragWork) transform().setPosition(Vec3{p.x, p.y, 4});
}

void DragForEggs::onPointerUp() {
  ActionUpEvent.raise();
  if (!isDragWork) return;
  const Vec3 p = worldPosition();
  if (DropArea{XArea, YArea}.contains(p.x, p.y)) {
    // Cleared before the glide starts, so that a new drag cannot pull the egg off its path and a
    // second release cannot start another crack.
    isDragWork = false;
    Tween::moveLocalTo(gameObject(), ItemPositionInArea, 1).onComplete(*this, [this] { CrackTheEgg(); });
  } else {
    Tween::moveLocalTo(gameObject(), ItemOldPosToGoBack, 0.5f);
  }
}

void DragForEggs::CrackTheEgg() {
  startRoutine("Co_CrackEgg");
  if (isPlayMusicAndParticles) SoundManager::PlaySfxClip(eggCrackSound);
}

// Timeline from the crack: broken picture at 0 s, contents and bowl layer at 0.2 s, egg picture
// hidden at 0.4 s, contents hidden and the scene told at 0.6 s. The bowl layer takes 0.5 s to
// grow, so it is still growing until about 0.7 s. Optional references that are not set just drop
// their part.
Routine DragForEggs::Co_CrackEgg() {
  auto* sprite = gameObject().getComponent<SpriteRenderer>();
  if (sprite) sprite->sprite = EggBreak;
  co_await seconds(0.2f);
  if (EggLayerScale) EggLayerScale->setActive(true);
  SoundManager::PlaySfx(eggCrackSound);
  if (materialInBowl) Tween::scaleTo(*materialInBowl, 1.0f, 0.5f);
  co_await seconds(0.2f);
  if (sprite) sprite->setEnabled(false);
  co_await seconds(0.2f);
  if (EggLayerScale) EggLayerScale->setActive(false);
  OutOfTheScene();
  CompleteCheck();
}

void DragForEggs::OutOfTheScene() { Tween::moveLocalTo(gameObject(), Vec3{50, 50, 50}, 0.5f); }

void DragForEggs::CallNext() { OutOfTheScene(); }

void DragForEggs::CompleteCheck() {
  // The flag is set before the hand-on, so a repeated call, even one made by the receiver during
  // the message, does nothing.
  if (oneTimeonly) return;
  oneTimeonly = true;
  kitchen::handOn(call, reciverObject, MethodName, nextItem, Vec3{itemPos.x, itemPos.y, 0});
  if (isPlay && partic) partic->Play();
}

REGISTER_TYPE(DragForEggs);
