#pragma once
// An egg dragged to the bowl. Dropped inside, it glides over the bowl, cracks (broken picture,
// contents shown for a moment, the bowl's layer grows), flies off screen and completes; dropped
// outside it glides home. It is held at world z = 4 while carried.

#include <string>

#include "kitchen/KitchenDrag.h"
#include "kitchen/KitchenHandOn.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/camera/Camera.h"
#include "platform/graphics/Sprite.h"
#include "platform/particles/ParticleSystem.h"

class DragForEggs : public KitchenDrag {
 public:
  using ObjectCall = KitchenCall;

  // screenPoint (not read), offset and the drag event triple come from KitchenDrag.
  platform::Ref<platform::Camera> camera;  // the main camera; not read
  bool isDragWork = true;
  int waterComplete = 0;  // not read
  int oilComplete = 0;    // not read
  bool isIAmFirst = false;
  platform::Vec2 XArea;
  platform::Vec2 YArea;
  platform::SpriteRef EggBreak;
  platform::Ref<platform::GameObject> EggLayerScale;
  int totalTurns = 0;  // not read
  platform::Ref<platform::GameObject> materialInBowl;
  platform::Vec3 ItemPositionInArea;
  platform::Vec3 ItemOldPosToGoBack;
  bool isPlayMusicAndParticles = false;
  platform::AudioClipRef eggCrackSound;
  ObjectCall call = ObjectCall::ItemCall;
  platform::Ref<platform::GameObject> reciverObject;
  std::string MethodName;
  platform::Ref<platform::GameObject> nextItem;
  platform::Vec2 itemPos;
  platform::Ref<platform::ParticleSystem> partic;
  bool isPlay = false;
  bool ItemScaleToHint = false;
  bool oneTimeonly = false;

  static void describe(platform::TypeBuilder<DragForEggs>& t);
  void awake() override;
  void start() override;
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

  void CrackTheEgg();
  platform::Routine Co_CrackEgg();
  void OutOfTheScene();
  void CallNext();
  void CompleteCheck();
};
