#pragma once
// A hand mixer or spoon stirred anywhere inside the bowl rectangle (it cannot leave it). A mixer's
// beaters animate with it, the stirring sound plays while it stirs, and after one full play of the
// stirring animation it completes once: the next item comes in or the scene is told, a cheer, and
// the tool slides away.

#include <string>

#include "kitchen/KitchenDrag.h"
#include "kitchen/KitchenHandOn.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/particles/ParticleSystem.h"

class MixerDrag : public KitchenDrag {
 public:
  enum class MixerTyper { Mixer = 0, Spoon = 1, none = 2 };
  using ObjectCall = KitchenCall;  // ItemCall or MethodCall

  platform::Vec2 XArea;
  platform::Vec2 YArea;
  std::string boolName;
  platform::Ref<platform::Animator> anim;
  // screenPoint, offset and the drag event triple come from KitchenDrag.
  MixerTyper type = MixerTyper::Mixer;
  ObjectCall call = ObjectCall::ItemCall;
  const platform::AnimationClip* _aniclip = nullptr;    // set at creation; not read
  platform::Ref<platform::LegacyAnimation> _animtion;  // not read
  platform::AnimatorStateInfo _animationStateinfo;      // run time
  std::string boolNameMixer;
  platform::Ref<platform::Animator> animMixer;
  platform::Ref<platform::GameObject> reciverObject;
  std::string MethodName;
  platform::Ref<platform::GameObject> nextItem;
  platform::Vec2 itemPos;
  platform::Ref<platform::ParticleSystem> partic;
  bool isPlay = false;
  bool isItemSoundPlay = false;
  platform::AudioClipRef soundClip;
  bool oneTimeonly = false;

  static void describe(platform::TypeBuilder<MixerDrag>& t);
  void awake() override;
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

  void AnimationStateCheck();

 private:
  void stir(bool on);
  void complete();
};
