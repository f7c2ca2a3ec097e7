/*
 * Follows the finger with a mixing tool, switches its stirring animation and sprite by whether it
 * is inside the bowl area, and finishes when the animation has played long enough. The drag
 * handler does all of this in one pass: clamp, move, test, animate, check. Finishing removes the
 * component itself instead of setting a latch, then sends the tool away and messages the receiver.
 */
#include "kitchen/MixerinRectDrag.h"

#include <algorithm>

#include "kitchen/KitchenHandOn.h"
#include "kitchen/StirProgress.h"
#include "platform/camera/ViewEdgePark.h"
#include "platform/core/World.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/Tween.h"

using namespace platform;

void MixerinRectDrag::describe(TypeBuilder<MixerinRectDrag>& t) {
  t.inherit<KitchenDrag>()
      .field("isDragWork", &MixerinRectDrag::isDragWork)
      .field("isSpoonChangeinRect", &MixerinRectDrag::isSpoonChangeinRect)
      .field("SpoonImages", &MixerinRectDrag::SpoonImages)
      .field("XArea", &MixerinRectDrag::XArea)
      .field("YArea", &MixerinRectDrag::YArea)
      .field("reciverObject", &MixerinRectDrag::reciverObject)
      .field("MethodName", &MixerinRectDrag::MethodName)
      .field("anim", &MixerinRectDrag::anim)
      .field("_animtion", &MixerinRectDrag::_animtion)
      .field("Anim_Bool", &MixerinRectDrag::Anim_Bool)
      .op("AnimationStateCheck", &MixerinRectDrag::AnimationStateCheck);
}

void MixerinRectDrag::awake() {
  kitchen::reportMissing(*this, true, static_cast<bool>(anim), "anim");
  kitchen::reportMissing(*this, isSpoonChangeinRect, SpoonImages.size() >= 2, "SpoonImages");
}

void MixerinRectDrag::onPointerDown() {
  grab();
  ActionDownEvent.raise();
}

void MixerinRectDrag::onPointerDrag() {
  const Vec3 p = followed();
  // Within the bowl's width and a fixed band of heights, whatever the finger does.
  const float x = std::clamp(p.x, XArea.x, XArea.y);
  // The height is held to 0 to 2, but the inside test below uses YArea. With YArea from -1 to 1.5,
  // a finger at height 5 puts the tool at 2, which counts as outside, so YArea has to overlap this
  // band for any stirring to happen.
  const float y = std::clamp(p.y, 0.0f, 2.0f);
  transform().setPosition(Vec3{x, y, 0});
  ActionMoveEvent.raise();
  const bool inside = DropArea{XArea, YArea}.contains(x, y);
  kitchen::setStirring(anim.get(), Anim_Bool, inside);
  if (inside) AnimationStateCheck();
  showSprite(inside ? 1 : 0);
}

void MixerinRectDrag::onPointerUp() {
  ActionUpEvent.raise();
  kitchen::setStirring(anim.get(), Anim_Bool, false);
  showSprite(0);
}

// Needs strictly more than one length: with a length of 2, a played value of 2.0 is not enough and
// 2.1 finishes.
void MixerinRectDrag::AnimationStateCheck() {
  if (!anim) return;
  auto passes = kitchen::stirPasses(*anim, _animationStateinfo);
  if (!passes || !(passes->played() > passes->length)) return;
  // This object is still used for the exit and the message below, so the destroy must not take
  // effect before the method returns.
  World::current().destroy(*this);
  ViewEdgePark::moveOut(gameObject(), Vec3{10, 0, 0}, 1);
  if (reciverObject && !MethodName.empty()) reciverObject->sendMessage(MethodName);
}

bool MixerinRectDrag::AnimatorIsPlaying() const {
  if (!anim) return false;
  const AnimatorStateInfo state = anim->currentState();
  return state.length > state.normalizedTime;
}

// A member coroutine: clang 14's coverage instrumentation (the fuzz build) cannot compile a free one.
Routine MixerinRectDrag::WaitForAnimation(Ref<LegacyAnimation> animation) {
  // Gives way for one frame before the first look at the animation, even when the reference is
  // null.
  co_await nextFrame();
  while (animation && animation->isPlaying()) co_await nextFrame();
}

// An index past the list leaves the current sprite alone, so a tool with a single image keeps
// showing it while stirring.
void MixerinRectDrag::showSprite(size_t index) {
  if (!isSpoonChangeinRect || index >= SpoonImages.size()) return;
  if (auto* renderer = gameObject().getComponent<SpriteRenderer>()) renderer->sprite = SpoonImages[index];
}

REGISTER_TYPE(MixerinRectDrag);
