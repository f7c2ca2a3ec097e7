/*
 * Moves a tool around a bounded rectangle, switches a stirring bool on its animators while it is
 * inside, and hands on to the next step once the animation has played long enough. Within this
 * class the drag events drive everything: each one places the tool, sets the bools and, when
 * inside, checks the progress. Releasing the tool switches the stirring off but does not touch the
 * stored animation state. Completion happens at most once, guarded by oneTimeonly.
 */
#include "kitchen/MixerDrag.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "kitchen/MixerinRectDrag.h"
#include "kitchen/StirProgress.h"
#include "platform/camera/ViewEdgePark.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"

using namespace platform;

void MixerDrag::describe(TypeBuilder<MixerDrag>& t) {
  t.inherit<KitchenDrag>()
      .field("XArea", &MixerDrag::XArea)
      .field("YArea", &MixerDrag::YArea)
      .field("boolName", &MixerDrag::boolName)
      .field("anim", &MixerDrag::anim)
      // "type" names the component in scene data, so the field is written "mixerType" there.
      .enumField("mixerType", &MixerDrag::type, {"Mixer", "Spoon", "none"})
      .enumField("call", &MixerDrag::call, {"ItemCall", "MethodCall"})
      .field("_animtion", &MixerDrag::_animtion)
      .field("boolNameMixer", &MixerDrag::boolNameMixer)
      .field("animMixer", &MixerDrag::animMixer)
      .field("reciverObject", &MixerDrag::reciverObject)
      .field("MethodName", &MixerDrag::MethodName)
      .field("nextItem", &MixerDrag::nextItem)
      .field("itemPos", &MixerDrag::itemPos)
      .field("partic", &MixerDrag::partic)
      .field("isPlay", &MixerDrag::isPlay)
      .field("isItemSoundPlay", &MixerDrag::isItemSoundPlay)
      .field("soundClip", &MixerDrag::soundClip)
      .op("AnimationStateCheck", &MixerDrag::AnimationStateCheck);
}

void MixerDrag::awake() {
  oneTimeonly = false;
  using kitchen::reportMissing;
  reportMissing(*this, true, anim && anim->controller() && anim->controller()->firstClip(), "anim");
  if (anim && anim->controller()) _aniclip = anim->controller()->firstClip();
  reportMissing(*this, type == MixerTyper::Mixer, static_cast<bool>(animMixer), "animMixer");
  reportMissing(*this, call == ObjectCall::MethodCall, static_cast<bool>(reciverObject), "reciverObject");
  reportMissing(*this, call == ObjectCall::ItemCall, static_cast<bool>(nextItem), "nextItem");
  reportMissing(*this, isPlay, static_cast<bool>(partic), "partic");
}

void MixerDrag::onPointerDown() {
  grab();
  ActionDownEvent.raise();
}

void MixerDrag::onPointerDrag() {
  const Vec3 p = followed();
  // std::clamp needs its low bound first, so XArea and YArea must each hold the smaller value in
  // x.
  const float x = std::clamp(p.x, XArea.x, XArea.y);
  const float y = std::clamp(p.y, YArea.x, YArea.y);
  transform().setPosition(Vec3{x, y, 0});
  ActionMoveEvent.raise();
  // The clamp keeps the tool on the closed rectangle, so a tool pushed against a side is outside.
  const bool inside = DropArea{XArea, YArea}.contains(x, y);
  stir(inside);
  if (inside) {
    AnimationStateCheck();
    if (isItemSoundPlay && soundClip) SoundManager::PlaySfxInDrag(soundClip);
  } else if (isItemSoundPlay && soundClip) {
    SoundManager::StopSfxNow();
  }
}

void MixerDrag::onPointerUp() {
  ActionUpEvent.raise();
  stir(false);
  if (isItemSoundPlay && soundClip) SoundManager::StopSfxNow();
}

void MixerDrag::stir(bool on) {
  kitchen::setStirring(anim.get(), boolName, on);
  if (type == MixerTyper::Mixer && animMixer) animMixer->setBool(boolNameMixer, on);
}

// Compares the amount played with the length and completes as soon as they are equal: with a
// length of 2, a played value of 1.9 returns and 2.0 completes.
void MixerDrag::AnimationStateCheck() {
  if (!anim) return;
  auto passes = kitchen::stirPasses(*anim, _animationStateinfo);
  if (!passes || oneTimeonly) return;
  if (passes->played() < passes->length) return;  // one full play is enough
  complete();
}

void MixerDrag::complete() {
  // Latched before the hand-on, so a receiver that leads back into AnimationStateCheck cannot
  // complete a second time.
  oneTimeonly = true;
  kitchen::handOn(call, reciverObject, MethodName, nextItem, Vec3{itemPos.x, itemPos.y, 0});
  if (type == MixerTyper::Mixer) {
    // The rest of this method and of the drag handler still uses the component, so the destroy
    // must not take effect before they return.
    World::current().destroy(*this);
  } else if (type == MixerTyper::Spoon) {
    // A spoon keeps this component and drops the other stirring behaviour on the same object, so
    // that one cannot finish and send its own message as well.
    if (auto* other = gameObject().getComponent<MixerinRectDrag>()) World::current().destroy(*other);
  }
  if (isPlay) {
    if (partic) partic->Play();
    SoundManager::PlaySfx("YeahKids");
  }
  // Reusing the current y and z makes the exit a purely sideways move.
  const Vec3 at = transform().localPosition();
  ViewEdgePark::moveOut(gameObject(), {10, at.y, at.z}, 1);
}

REGISTER_TYPE(MixerDrag);
