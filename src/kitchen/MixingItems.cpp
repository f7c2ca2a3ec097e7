/*
 * Carries an ingredient from its resting place to the bowl and decides on release whether it goes
 * home or starts its activity. A drop inside the area disables the collider and starts the routine
 * chosen by ItemsType; that routine plays its timed steps and ends in CompleteCheck, which sends
 * the item away and hands on to the next step. Tapped butter skips the drop path and reaches
 * CompleteCheck through its button instead. The settings come from scene data, while totalClicks
 * and oneTimeonly carry the progress.
 */
#include "kitchen/MixingItems.h"

#include "platform/audio/AudioSource.h"
#include "platform/camera/ViewEdgePark.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

using namespace platform;

// The registered names are also used as strings in code: startActivity and MilkActivity start
// routines by name, and the tray button calls OnClickAddButter by name. A rename has to be made in
// both places. The enum names are listed in the order of their values, so a new value needs its
// name at the same position.
void MixingItems::describe(TypeBuilder<MixingItems>& t) {
  t.inherit<KitchenDrag>()
      .enumField("ItemsType", &MixingItems::ItemsType, {"Liquied", "PowderBowl", "SaltandSuger", "Butter", "ButterClick"})
      .enumField("mouseType", &MixingItems::mouseType, {"mouseDrag", "mouseUp"})
      .enumField("selectMoveScale", &MixingItems::selectMoveScale, {"itemScale", "ItemMove", "none"})
      .enumField("selectMoveScaledown", &MixingItems::selectMoveScaledown, {"itemScale", "ItemMove", "none"})
      .enumField("onCompleteCall", &MixingItems::onCompleteCall, kitchenCallNames())
      .field("isIAmFirst", &MixingItems::isIAmFirst)
      .field("ItemScaleToHint", &MixingItems::ItemScaleToHint)
      .field("isObjectHaveShadow", &MixingItems::isObjectHaveShadow)
      .field("Shadow", &MixingItems::Shadow)
      .field("isChangeObjectImage", &MixingItems::isChangeObjectImage)
      .field("ChangeImage", &MixingItems::ChangeImage)
      .field("XArea", &MixingItems::XArea)
      .field("YArea", &MixingItems::YArea)
      .field("ItemPositionInArea", &MixingItems::ItemPositionInArea)
      .field("InAreaEase", &MixingItems::InAreaEase)
      .field("ItemOldPosToGoBack", &MixingItems::ItemOldPosToGoBack)
      .field("BackEase", &MixingItems::BackEase)
      .field("isrotateLeft", &MixingItems::isrotateLeft)
      .field("itemRotateValue", &MixingItems::itemRotateValue)
      .field("isChangeInJug", &MixingItems::isChangeInJug)
      .field("isPlayJugAnimation", &MixingItems::isPlayJugAnimation)
      .field("JugAnim", &MixingItems::JugAnim)
      .field("jugAnimBool", &MixingItems::jugAnimBool)
      .field("ChangeSpriteofItem", &MixingItems::ChangeSpriteofItem)
      .field("isItemLayerUp", &MixingItems::isItemLayerUp)
      .field("BowlItemLayerToScaleup", &MixingItems::BowlItemLayerToScaleup)
      .field("scaleUpTime", &MixingItems::scaleUpTime)
      .field("scaleupEase", &MixingItems::scaleupEase)
      .field("BowlItemLayerToMove", &MixingItems::BowlItemLayerToMove)
      .field("ItemMovePosition", &MixingItems::ItemMovePosition)
      .field("moveupTime", &MixingItems::moveupTime)
      .field("moveupEase", &MixingItems::moveupEase)
      .field("BowlItemLayerToMovedown", &MixingItems::BowlItemLayerToMovedown)
      .field("ItemMovePositiondown", &MixingItems::ItemMovePositiondown)
      .field("movedowntime", &MixingItems::movedowntime)
      .field("movedownEase", &MixingItems::movedownEase)
      .field("isItemLayerDown", &MixingItems::isItemLayerDown)
      .field("PowderItemLayerDown", &MixingItems::PowderItemLayerDown)
      .field("scaleDownTime", &MixingItems::scaleDownTime)
      .field("scaleDownEase", &MixingItems::scaleDownEase)
      .field("IsClickAble", &MixingItems::IsClickAble)
      .field("bowlForParent", &MixingItems::bowlForParent)
      .field("TryeButterPiece", &MixingItems::TryeButterPiece)
      .field("isTraySpriteReq", &MixingItems::isTraySpriteReq)
      .field("traySprites", &MixingItems::traySprites)
      .field("totalClicks", &MixingItems::totalClicks)
      .field("isParticlePlay", &MixingItems::isParticlePlay)
      .field("isPlayLayerAnim", &MixingItems::isPlayLayerAnim)
      .field("ItemParticle", &MixingItems::ItemParticle)
      .field("isItemSoundPlay", &MixingItems::isItemSoundPlay)
      .field("ItemSound", &MixingItems::ItemSound)
      .field("OutFromScreen", &MixingItems::OutFromScreen)
      .field("reciverObject", &MixingItems::reciverObject)
      .field("MethodName", &MixingItems::MethodName)
      .field("nextItem", &MixingItems::nextItem)
      .field("itemPos", &MixingItems::itemPos)
      .field("partic", &MixingItems::partic)
      .field("isEndParticlePlay", &MixingItems::isEndParticlePlay)
      .field("endSound", &MixingItems::endSound)
      .field("isPlaySoundOnEndActivity", &MixingItems::isPlaySoundOnEndActivity)
      .field("isLiquied", &MixingItems::isLiquied)
      .field("SpoonFill", &MixingItems::SpoonFill)
      .field("isinRect", &MixingItems::isinRect)
      .field("IsWorldScale", &MixingItems::IsWorldScale)
      .op("CompleteCheck", &MixingItems::CompleteCheck)
      .op("ClickActive", &MixingItems::ClickActive)
      .op("OnClickAddButter", &MixingItems::OnClickAddButter)
      .routine("MilkActivity", &MixingItems::MilkActivity)
      .routine("PlayLayerAnim", &MixingItems::PlayLayerAnim)
      .routine("PowderBowlActive", &MixingItems::PowderBowlActive)
      .routine("SaltAndSuger", &MixingItems::SaltAndSuger)
      .routine("DropFromTray", &MixingItems::DropFromTray);
}

// Each check pairs a reference with the setting that makes it necessary, so an item is only
// reported for things its own configuration uses. The code that uses these references later tests
// them again and skips the step when one is absent.
void MixingItems::awake() {
  oneTimeonly = false;
  using kitchen::reportMissing;
  reportMissing(*this, isObjectHaveShadow, static_cast<bool>(Shadow), "Shadow");
  reportMissing(*this, isChangeObjectImage, ChangeImage.size() >= 2, "ChangeImage");
  reportMissing(*this, isPlayJugAnimation, static_cast<bool>(JugAnim), "JugAnim");
  reportMissing(*this, ItemsType == objItemTypes::Liquied && !isPlayJugAnimation, !ChangeSpriteofItem.empty(),
                "ChangeSpriteofItem");
  reportMissing(*this, isParticlePlay, ItemParticle && ItemParticle->getComponent<ParticleSystem>(), "ItemParticle");
  reportMissing(*this, isEndParticlePlay, static_cast<bool>(partic), "partic");
  reportMissing(*this, IsClickAble || ItemsType == objItemTypes::Butter, static_cast<bool>(bowlForParent),
                "bowlForParent");
  reportMissing(*this, IsClickAble, !TryeButterPiece.empty() && TryeButterPiece[0], "TryeButterPiece");
  reportMissing(*this, onCompleteCall == OnCompleteCall::MethodCall, static_cast<bool>(reciverObject),
                "reciverObject");
  reportMissing(*this, onCompleteCall == OnCompleteCall::ItemCall, static_cast<bool>(nextItem), "nextItem");
}

void MixingItems::start() {
  // The first item has no predecessor to bring it in, so it slides to its home position by itself
  // after half a second.
  if (isIAmFirst) Tween::moveLocalTo(gameObject(), ItemOldPosToGoBack, 1).delay(0.5f).ease(BackEase);
  if (ItemScaleToHint) kitchen::startHintPulse(gameObject());
  // playItemSound and CompleteCheck both play through this source and stay silent without one. It
  // is added only for ItemSound, so an item that has just an endSound needs a source of its own in
  // the scene.
  if (ItemSound && !gameObject().getComponent<AudioSource>()) {
    auto* source = gameObject().addComponent<AudioSource>();
    source->playOnAwake = false;
  }
  if (IsClickAble) ClickActive();
}

void MixingItems::onPointerDown() {
  grab();
  ActionDownEvent.raise();
  // Stops the hint pulse while the item is held. This pauses every tween on the object, including
  // a slide home that is still running, which would otherwise pull against the finger.
  if (ItemScaleToHint) Tween::pauseAll(gameObject());
  if (isObjectHaveShadow && Shadow) Tween::scaleTo(*Shadow, 0.0f, 0.2f).ease(Ease::InBack);
  if (isChangeObjectImage) setSpriteAt(ChangeImage, 1);
}

void MixingItems::onPointerDrag() {
  // Tapped butter stays where it is, but its drag events are still raised for listeners.
  if (ItemsType != objItemTypes::ButterClick) transform().setPosition(followed());
  ActionMoveEvent.raise();
}

// The up event is raised before the drop is judged, so listeners hear it for drops inside and
// outside alike.
void MixingItems::onPointerUp() {
  ActionUpEvent.raise();
  if (ItemsType == objItemTypes::ButterClick) return;
  if (dropTestInside()) {
    // Switched off before the activity starts so that the item cannot be picked up halfway through
    // pouring; nothing in this class switches it on again.
    if (auto* collider = gameObject().getComponent<Collider>()) collider->setEnabled(false);
    startActivity();
  } else {
    returnHome();
  }
}

// Tests where the item is, not where the finger is. With XArea -2 to 2 and YArea -1 to 3, an item
// at (1, 0) starts its activity and one at (3, 0) goes home.
bool MixingItems::dropTestInside() const {
  const Vec3 p = worldPosition();
  return DropArea{XArea, YArea}.contains(p.x, p.y);
}

void MixingItems::startActivity() {
  switch (ItemsType) {
    case objItemTypes::Liquied: startRoutine("MilkActivity"); break;
    case objItemTypes::PowderBowl: startRoutine("PowderBowlActive"); break;
    case objItemTypes::SaltandSuger: startRoutine("SaltAndSuger"); break;
    case objItemTypes::Butter: startRoutine("DropFromTray"); break;
    // onPointerUp has already returned for this type; the case keeps the switch complete.
    case objItemTypes::ButterClick: break;
  }
}

void MixingItems::returnHome() {
  Tween::moveLocalTo(gameObject(), ItemOldPosToGoBack, 0.4f).ease(BackEase);
  // The delay equals the travel time of 0.4 seconds, so the shadow grows back only once the item
  // has landed.
  if (isObjectHaveShadow && Shadow) Tween::scaleTo(*Shadow, 1.0f, 0.2f).delay(0.4f).ease(Ease::InBack);
  if (isChangeObjectImage) setSpriteAt(ChangeImage, 0);
}

// The shared end of all activities. The latch makes later calls do nothing, so the hand-on, the
// particles and the end sound happen once even if the tray is tapped again.
void MixingItems::CompleteCheck() {
  if (oneTimeonly) return;
  oneTimeonly = true;
  if (OutFromScreen) {
    // Tweens still running on the item are paused first so that they do not compete with the move
    // off screen.
    Tween::pauseAll(gameObject());
    const Vec3 at = transform().localPosition();
    ViewEdgePark::moveOut(gameObject(), {10, at.y, at.z}, 0.5f);
  } else {
    Tween::moveLocalTo(gameObject(), ItemOldPosToGoBack, 0.5f).ease(BackEase);
  }
  // Runs while the item is still on its way out or home; the next step does not wait for that move
  // to end.
  kitchen::handOn(onCompleteCall, reciverObject, MethodName, nextItem, itemPos);
  if (isEndParticlePlay && partic) partic->Play();
  if (isPlaySoundOnEndActivity && endSound)
    if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(endSound);
}

void MixingItems::setSprite(const SpriteRef& sprite) {
  if (auto* renderer = gameObject().getComponent<SpriteRenderer>()) renderer->sprite = sprite;
}

// An index outside the list keeps the current picture, so short or empty sprite lists are allowed.
void MixingItems::setSpriteAt(const std::vector<SpriteRef>& sprites, size_t index) {
  if (index < sprites.size()) setSprite(sprites[index]);
}

REGISTER_TYPE(MixingItems);
