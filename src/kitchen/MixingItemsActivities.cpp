// The activities of an ingredient dropped into the bowl, and the butter tray worked by taps.

#include "kitchen/MixingItems.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/time/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteButton.h"

using namespace platform;

// Turns relative to the current rotation over one second, so successive tilts add up, and a caller
// that needs the finished pose has to wait that second.
void MixingItems::tilt(Vec3 euler) { Tween::rotateBy(gameObject(), euler, 1, Space::World); }

// Takes half a second, so it is over before the one-second wait that follows in the activities.
// The target is a local position, unlike the drop area, which is in world coordinates.
void MixingItems::moveIntoBowl() {
  Tween::moveLocalTo(gameObject(), Vec3{ItemPositionInArea.x, ItemPositionInArea.y, 0}, 0.5f);
}

void MixingItems::playItemSound() {
  if (!isItemSoundPlay || !ItemSound) return;
  if (auto* source = gameObject().getComponent<AudioSource>()) source->playOneShot(ItemSound);
}

void MixingItems::particlesOn() {
  if (!isParticlePlay || !ItemParticle) return;
  if (auto* particles = ItemParticle->getComponent<ParticleSystem>()) {
    // Set before Play so that this run already has the length of the pour.
    particles->duration = scaleUpTime;
    particles->Play();
  }
}

void MixingItems::particlesOff() {
  if (!isParticlePlay || !ItemParticle) return;
  if (auto* particles = ItemParticle->getComponent<ParticleSystem>()) particles->Stop();
}

// Only the scaling way also asks for isItemLayerUp; the moving way needs just its target object.
// Scaling ends at 1, so the layer has to start smaller for the rise to be seen.
void MixingItems::bowlLayerUp() {
  switch (selectMoveScale) {
    case ItemMoveOrScale::ItemMove:
      if (BowlItemLayerToMove)
        Tween::moveLocalTo(*BowlItemLayerToMove, ItemMovePosition, moveupTime).ease(moveupEase);
      break;
    case ItemMoveOrScale::itemScale:
      if (isItemLayerUp && BowlItemLayerToScaleup)
        Tween::scaleTo(*BowlItemLayerToScaleup, 1.0f, scaleUpTime).ease(scaleupEase);
      break;
    case ItemMoveOrScale::none:
      break;
  }
}

void MixingItems::ingredientLayerDown() {
  switch (selectMoveScaledown) {
    case ItemMoveOrScale::ItemMove:
      if (BowlItemLayerToMovedown)
        Tween::moveLocalTo(*BowlItemLayerToMovedown, ItemMovePositiondown, movedowntime).ease(movedownEase);
      break;
    case ItemMoveOrScale::itemScale:
      if (isItemLayerDown && PowderItemLayerDown)
        Tween::scaleTo(*PowderItemLayerDown, 0.0f, scaleDownTime).ease(scaleDownEase);
      break;
    case ItemMoveOrScale::none:
      break;
  }
}

// Turns only z, so an x or y tilt stays. With z at 90 and isrotateLeft set, 90 - 90 brings the
// item back to 0; without the flag the same z is added again and it ends at 180.
void MixingItems::finalTurnBack() {
  tilt(Vec3{0, 0, isrotateLeft ? -itemRotateValue.z : itemRotateValue.z});
}

// Timed by scaleUpTime even when the bowl layer moves instead of scaling. At 2 seconds the pour
// starts at 1, the particles stop at 3 and the item completes at 3.5.
Routine MixingItems::MilkActivity() {
  tilt(itemRotateValue);
  moveIntoBowl();
  if (isPlayJugAnimation) {
    if (JugAnim) JugAnim->setBool(jugAnimBool, true);
  } else {
    setSpriteAt(ChangeSpriteofItem, 0);
    // Runs alongside this routine, so the pour frames begin changing during the tilt.
    startRoutine("PlayLayerAnim");
  }
  co_await seconds(1);
  playItemSound();
  particlesOn();
  bowlLayerUp();
  co_await seconds(scaleUpTime);
  particlesOff();
  co_await seconds(0.5f);
  if (!isPlayJugAnimation && !ChangeSpriteofItem.empty()) setSprite(ChangeSpriteofItem.back());
  finalTurnBack();
  CompleteCheck();
}

// Shows only the middle frames; MilkActivity sets the first and the last. With 5 frames and a
// scaleUpTime of 2, frames 1, 2 and 3 appear at 0.4, 0.8 and 1.2 seconds. Writing i + 1 < frames
// avoids the unsigned wrap that frames - 1 would give for an empty list.
Routine MixingItems::PlayLayerAnim() {
  const size_t frames = ChangeSpriteofItem.size();
  for (size_t i = 1; i + 1 < frames; ++i) {
    co_await seconds(scaleUpTime / static_cast<float>(frames));
    setSpriteAt(ChangeSpriteofItem, i);
  }
}

Routine MixingItems::PowderBowlActive() {
  tilt(itemRotateValue);
  moveIntoBowl();
  co_await seconds(1);
  playItemSound();
  ingredientLayerDown();
  bowlLayerUp();
  particlesOn();
  if (selectMoveScale == ItemMoveOrScale::none) {
    particlesOff();
    co_await seconds(0.2f);
  } else {
    // Waits for whichever tween bowlLayerUp started. The ingredient's own shrinking or sinking is
    // not waited for, so its time should not be longer than this.
    co_await seconds(selectMoveScale == ItemMoveOrScale::ItemMove ? moveupTime : scaleUpTime);
    particlesOff();
    co_await seconds(0.2f);
  }
  // The bowl always turns back the same way, whichever way it was tipped.
  tilt(Vec3{0, 0, -itemRotateValue.z});
  // Lets the turn back finish before CompleteCheck moves the item away.
  co_await seconds(1);
  CompleteCheck();
}

Routine MixingItems::SaltAndSuger() {
  Tween::rotateTo(gameObject(), Vec3{0, 0, 180}, 1);
  moveIntoBowl();
  co_await seconds(1);
  ItemPositionInArea.y -= 1;  // kept: the shaker's bowl position is lower from now on
  Tween::moveLocalTo(gameObject(), Vec3{ItemPositionInArea.x, ItemPositionInArea.y, 0}, 0.35f)
      .loops(8, LoopMode::Yoyo)
      .ease(Ease::InCirc);
  playItemSound();
  particlesOn();
  bowlLayerUp();
  // The activity goes by scaleUpTime, not by the length of the shake: at 2 seconds it completes
  // after 1 + 2 + 0.2 = 3.2.
  co_await seconds(scaleUpTime);
  particlesOff();
  co_await seconds(0.2f);
  Tween::rotateTo(gameObject(), Vec3{0, 0, 0}, 0.5f);
  CompleteCheck();
}

Routine MixingItems::DropFromTray() {
  tilt(itemRotateValue);
  moveIntoBowl();
  co_await seconds(1);
  for (const Ref<GameObject>& piece : TryeButterPiece) {
    if (piece && bowlForParent) {
      // The new parent has to be set first, because the move below is in the bowl's local space.
      piece->transform().setParent(&bowlForParent->transform(), true);
      Tween::moveLocalTo(*piece, Vec3{Random::range(-0.7f, 1.0f), Random::range(-0.1f, 0.3f), 0}, 0.5f);
    }
    // Empty entries take their half second too: a list of 4 completes after 1 + 4 * 0.5 + 2 = 5
    // seconds.
    co_await seconds(0.5f);
  }
  co_await seconds(2);
  finalTurnBack();
  CompleteCheck();
}

// The tray is found as the parent of the first piece, so this holds only while that piece still
// hangs under it.
GameObject* MixingItems::tray() const {
  if (TryeButterPiece.empty() || !TryeButterPiece[0]) return nullptr;
  Transform* parent = TryeButterPiece[0]->transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

void MixingItems::ClickActive() {
  GameObject* t = tray();
  if (!t) return;  // reported when the scene loaded
  auto* button = t->addComponent<ui::SpriteButton>();
  button->call.target = Ref<GameObject>(t);
  button->call.op = "OnClickAddButter";
  button->trigger = ui::SpriteButtonTrigger::Release;
}

// The tap after the last piece is the one that completes: with 3 pieces, taps 1 to 3 drop butter
// and tap 4 finishes. An empty list finishes on the first call.
void MixingItems::OnClickAddButter() {
  GameObject* t = tray();
  if (totalClicks >= static_cast<int>(TryeButterPiece.size())) {
    if (t)
      if (auto* button = t->getComponent<ui::SpriteButton>()) button->setEnabled(false);
    Tween::moveLocalTo(gameObject(), Vec3{50, 50, 50}, 0.5f);
    CompleteCheck();
    return;
  }
  const Ref<GameObject>& piece = TryeButterPiece[static_cast<size_t>(totalClicks)];
  // Counted before the null test, so an empty entry uses up one tap instead of blocking the rest.
  ++totalClicks;
  if (!piece) return;
  Tween::punchScale(*piece, Vec3{0.05f, 0.05f, 0.05f}, 0.5f, 2, 1);
  // A copy goes into the bowl while the original stays under the tray, which keeps tray() working
  // for later taps.
  if (GameObject* copy = Resources::clone(*piece, Placement::at(transform().position(), Quat::identity()))) {
    if (bowlForParent) copy->transform().setParent(&bowlForParent->transform(), true);
    Tween::jumpLocalTo(*copy, Vec3{Random::range(-1.0f, 1.0f), Random::range(-0.5f, 0.5f), 0}, 2, 1, 0.5f);
  }
  // Hidden only after the copy is made, so the copy is taken from a visible piece.
  if (auto* renderer = piece->getComponent<SpriteRenderer>()) renderer->setEnabled(false);
}
