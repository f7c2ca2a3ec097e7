#pragma once
// A mixing tool stirred inside the bowl: it follows the finger within the bowl's horizontal range
// and a fixed band of heights, its stirring animation plays only while it is inside the bowl, and
// once that animation has played through more than once in all, the tool slides away and tells
// the scene.

#include <string>
#include <vector>

#include "kitchen/KitchenDrag.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/graphics/Sprite.h"

class MixerinRectDrag : public KitchenDrag {
 public:
  bool isDragWork = false;  // not read
  bool isSpoonChangeinRect = false;
  std::vector<platform::SpriteRef> SpoonImages;  // 0: outside and released, 1: stirring inside
  platform::Vec2 XArea;
  platform::Vec2 YArea;
  platform::Ref<platform::GameObject> reciverObject;
  std::string MethodName;
  // screenPoint, offset and the drag event triple come from KitchenDrag.
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::LegacyAnimation> _animtion;  // not read
  platform::AnimatorStateInfo _animationStateinfo;  // run time
  std::string Anim_Bool;

  static void describe(platform::TypeBuilder<MixerinRectDrag>& t);
  void awake() override;
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

  void AnimationStateCheck();
  bool AnimatorIsPlaying() const;
  platform::Routine WaitForAnimation(platform::Ref<platform::LegacyAnimation> animation);

 private:
  void showSprite(size_t index);
};
