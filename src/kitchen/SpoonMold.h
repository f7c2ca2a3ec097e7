#pragma once
// What the two spoon-and-mold behaviours share: a spoon dragged freely that pours into a mold
// pour by pour (three fill stages; the fourth pour finishes the mold), the finished mold tapped to
// shake it out over the bowl for 4 s, and the completion that tells the scene once. The two
// differ in where the spoon fills and how a pour and the finished mold look (subclasses).

#include <string>
#include <vector>

#include "kitchen/KitchenDrag.h"
#include "kitchen/KitchenHandOn.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/graphics/Sprite.h"
#include "platform/particles/ParticleSystem.h"

class SpoonMold : public KitchenDrag {
 public:
  using ObjectCall = KitchenCall;

  ObjectCall call = ObjectCall::ItemCall;
  platform::Vec2 XArea;  // area 1 (left, right), world
  platform::Vec2 YArea;  // area 1 (lower, upper), world
  bool isIAmFirst = false;
  bool ItemScaleToHint = false;
  platform::Vec3 ItemOldPosToGoBack;
  bool isMoldAvailabe = false;
  platform::Vec3 MoldStartPosition;
  platform::Ref<platform::GameObject> SpoonLayer;
  platform::Ref<platform::GameObject> BowlLayer;
  platform::Ref<platform::GameObject> Mold;
  platform::Ref<platform::ParticleSystem> MoldParticle;
  std::vector<platform::SpriteRef> MoldImages;  // fill stages 0, 1, 2
  // screenPoint, offset and the drag event triple come from KitchenDrag.
  platform::Ref<platform::GameObject> reciverObject;
  std::string MethodName;
  platform::Ref<platform::GameObject> nextItem;
  platform::Vec2 itemPos;
  platform::Ref<platform::ParticleSystem> partic;
  bool isPlay = false;
  platform::AudioClipRef clip;  // not read
  bool oneTimeonly = false;     // completion latch
  bool SpoonFill = false;       // run time
  int countCone = 0;            // run time: pours so far

  static void describe(platform::TypeBuilder<SpoonMold>& t);
  void awake() override;
  void start() override;
  void onPointerDown() override;
  void onPointerDrag() override;

  void OnInit();
  void ChaneSpoonFill(platform::GameObject* layer);
  void ChaneSpoonEmpty(platform::GameObject* layer);
  void ChangeMoldParent();
  void MoldShake();
  void GoBackTheMold();
  void CompleteCheck();

 protected:
  // The class's pour logic on the spoon's new world position, after each drag frame.
  virtual void pourLogic(platform::Vec3 spoonPosition) = 0;
  virtual float emptyDelay() const = 0;
  // The finished mold: its own moves (and parent) after the shared steps.
  virtual void finishMold(platform::GameObject& mold) = 0;
  // The sprite of fill stage `count` (0 to 2) on the fill-stage target.
  void showFillStage(platform::GameObject* target, int count);
  void disableSpoonCollider();
  void enableSpoonCollider();
  void slideSpoonAway();
  static bool inside(platform::Vec2 xRange, platform::Vec2 yRange, platform::Vec3 p);
};
