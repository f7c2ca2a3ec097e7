/*
 * Holds the steps both spoons share. A drag moves the spoon and passes its new position to the
 * subclass's pourLogic, which shows fill stages and at the fourth pour calls ChangeMoldParent.
 * That sends the spoon off and makes the mold a button; its tap runs MoldShake, then
 * GoBackTheMold, then CompleteCheck, which hands on to the next step and removes this component.
 * The component must therefore outlive the spoon's exit, since the button calls back into it.
 */
#include "kitchen/SpoonMold.h"

#include "audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteButton.h"

using namespace platform;

void SpoonMold::describe(TypeBuilder<SpoonMold>& t) {
  t.inherit<KitchenDrag>()
      .enumField("call", &SpoonMold::call, kitchenCallNames())
      .field("XArea", &SpoonMold::XArea)
      .field("YArea", &SpoonMold::YArea)
      .field("isIAmFirst", &SpoonMold::isIAmFirst)
      .field("ItemScaleToHint", &SpoonMold::ItemScaleToHint)
      .field("ItemOldPosToGoBack", &SpoonMold::ItemOldPosToGoBack)
      .field("isMoldAvailabe", &SpoonMold::isMoldAvailabe)
      .field("MoldStartPosition", &SpoonMold::MoldStartPosition)
      .field("SpoonLayer", &SpoonMold::SpoonLayer)
      .field("BowlLayer", &SpoonMold::BowlLayer)
      .field("Mold", &SpoonMold::Mold)
      .field("MoldParticle", &SpoonMold::MoldParticle)
      .field("MoldImages", &SpoonMold::MoldImages)
      .field("reciverObject", &SpoonMold::reciverObject)
      .field("MethodName", &SpoonMold::MethodName)
      .field("nextItem", &SpoonMold::nextItem)
      .field("itemPos", &SpoonMold::itemPos)
      .field("partic", &SpoonMold::partic)
      .field("isPlay", &SpoonMold::isPlay)
      .field("clip", &SpoonMold::clip)
      .op("OnInit", &SpoonMold::OnInit)
      .op("ChangeMoldParent", &SpoonMold::ChangeMoldParent)
      .op("MoldShake", &SpoonMold::MoldShake)
      .op("GoBackTheMold", &SpoonMold::GoBackTheMold)
      .op("CompleteCheck", &SpoonMold::CompleteCheck);
}

void SpoonMold::awake() {
  oneTimeonly = false;
  using kitchen::reportMissing;
  reportMissing(*this, true, static_cast<bool>(Mold), "Mold");
  // Stages 0 to 2 index this list. With fewer images showFillStage leaves the sprite as it was,
  // while the pour still counts.
  reportMissing(*this, true, MoldImages.size() >= 3, "MoldImages");
  reportMissing(*this, call == ObjectCall::MethodCall, static_cast<bool>(reciverObject), "reciverObject");
  reportMissing(*this, call == ObjectCall::ItemCall, static_cast<bool>(nextItem), "nextItem");
  reportMissing(*this, isPlay, static_cast<bool>(partic), "partic");
}

void SpoonMold::start() {
  // Only the first item brings itself in, by moving its parent; for others the mold's entry waits
  // until OnInit is called as an op.
  if (isIAmFirst) {
    if (Transform* parent = transform().parent())
      Tween::moveLocalTo(parent->gameObject(), ItemOldPosToGoBack, 1).delay(0.5f);
    OnInit();
  }
  // Unlike the ingredients' pulse, this one is not paused by a press.
  if (ItemScaleToHint) kitchen::startHintPulse(gameObject());
}

void SpoonMold::OnInit() {
  if (isMoldAvailabe && Mold) Tween::moveLocalTo(*Mold, MoldStartPosition, 0.5f);
}

void SpoonMold::onPointerDown() {
  grab();
  ActionDownEvent.raise();
}

void SpoonMold::onPointerDrag() {
  // The spoon moves before the event and the pour test, so both work with this frame's position
  // and not the last one.
  transform().setPosition(followed());
  ActionMoveEvent.raise();
  pourLogic(worldPosition());
}

bool SpoonMold::inside(Vec2 xRange, Vec2 yRange, Vec3 p) { return DropArea{xRange, yRange}.contains(p.x, p.y); }

void SpoonMold::ChaneSpoonFill(GameObject* layer) {
  if (layer) Tween::scaleTo(*layer, 1.0f, 0.5f);
}

void SpoonMold::ChaneSpoonEmpty(GameObject* layer) {
  // The subclass sets the delay: none for the scooping spoon, 0.1 s for the one that refills
  // itself.
  if (layer) Tween::scaleTo(*layer, 0.0f, 0.5f).delay(emptyDelay());
}

void SpoonMold::showFillStage(GameObject* target, int count) {
  auto* renderer = target ? target->getComponent<SpriteRenderer>() : nullptr;
  // A missing renderer or a count without an image leaves the mold unchanged.
  if (!renderer || count < 0 || static_cast<size_t>(count) >= MoldImages.size()) return;
  renderer->sprite = MoldImages[static_cast<size_t>(count)];
  // The first stage makes the fill visible; it keeps the player's colour it was tinted with.
  if (count == 0) renderer->color = renderer->color.withAlpha(1);
}

void SpoonMold::disableSpoonCollider() {
  if (auto* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(false);
}

void SpoonMold::enableSpoonCollider() {
  if (auto* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(true);
}

void SpoonMold::slideSpoonAway() {
  // Parent and spoon both go to local (10, 2, 0), so with an unscaled, unrotated parent the
  // offsets add up to x = 20.
  if (Transform* parent = transform().parent())
    Tween::moveLocalTo(parent->gameObject(), Vec3{10, 2, 0}, 1).delay(0.5f);
  Tween::moveLocalTo(gameObject(), Vec3{10, 2, 0}, 1).delay(0.5f);
}

// Despite the name, any change of parent is left to finishMold. Each call adds a button to the
// mold, so the pour logic calls this at count 3 only.
void SpoonMold::ChangeMoldParent() {
  if (!Mold) return;
  GameObject& mold = *Mold;
  // The mold stays on its own layer: presses never reach the ray-cast-ignoring layer, and the
  // finished mold must be tapped to be shaken out.
  disableSpoonCollider();
  slideSpoonAway();
  auto* button = mold.addComponent<ui::SpriteButton>();
  // The button sits on the mold but calls this spoon's object, where the MoldShake op lives.
  button->call.target = Ref<GameObject>(&gameObject());
  button->call.op = "MoldShake";
  button->trigger = ui::SpriteButtonTrigger::Release;
  finishMold(mold);
}

void SpoonMold::MoldShake() {
  if (Mold) {
    // Eight half-second swings make 4 s, and an even number ends the mold where it began. The
    // bowl's 3 s growth is over before the mold is removed. The hand-on hangs on this tween, so it
    // needs a Mold.
    Tween::moveLocalTo(*Mold, Vec3{-1, 2, 0}, 0.5f)
        .loops(8, LoopMode::Yoyo)
        .onComplete(*this, [this] { GoBackTheMold(); });
  }
  if (BowlLayer) Tween::scaleTo(*BowlLayer, 1.0f, 3).ease(Ease::Linear);
  if (MoldParticle) MoldParticle->Play();
}

// The mold is destroyed, not returned, and only then is the completion reported.
void SpoonMold::GoBackTheMold() {
  if (Mold) World::current().destroy(*Mold);
  CompleteCheck();
}

void SpoonMold::CompleteCheck() {
  // The latch keeps the hand-on, the cheer and the clean-up to one run, however often the op is
  // called.
  if (oneTimeonly) return;
  oneTimeonly = true;
  kitchen::handOn(call, reciverObject, MethodName, nextItem, Vec3{itemPos.x, itemPos.y, 0});
  if (isPlay) {
    if (partic) partic->Play();
    SoundManager::PlaySfx("YeahKids");
  }
  // Without its collider the spoon takes no more presses while it slides out. The object itself
  // stays; only the collider and this behaviour are removed.
  if (auto* box = gameObject().getComponent<BoxCollider>()) World::current().destroy(*box);
  Tween::moveLocalAxisTo(gameObject(), Axis::X, 10, 1);
  World::current().destroy(*this);
}
