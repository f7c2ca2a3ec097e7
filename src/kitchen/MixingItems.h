#pragma once
// An ingredient picked up with one finger and dropped into the mixing bowl (a milk jug, a powder
// bowl, a salt or sugar shaker, a butter tray). It slides in and pulses as a hint, hides its shadow
// and shows its held picture while carried, goes home when dropped outside the bowl, and when
// dropped inside it runs its activity (pour, empty, shake, slide the pieces off) and completes:
// it goes home or off screen and tells the scene. A butter tray can instead be worked by taps.

#include <string>
#include <vector>

#include "kitchen/KitchenDrag.h"
#include "kitchen/KitchenHandOn.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/graphics/Sprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Ease.h"

class MixingItems : public KitchenDrag {
 public:
  enum class objItemTypes { Liquied = 0, PowderBowl = 1, SaltandSuger = 2, Butter = 3, ButterClick = 4 };
  enum class MouseType { mouseDrag = 0, mouseUp = 1 };
  enum class ItemMoveOrScale { itemScale = 0, ItemMove = 1, none = 2 };
  using OnCompleteCall = KitchenCall;

  objItemTypes ItemsType = objItemTypes::Liquied;
  MouseType mouseType = MouseType::mouseDrag;  // not read
  ItemMoveOrScale selectMoveScale = ItemMoveOrScale::itemScale;
  ItemMoveOrScale selectMoveScaledown = ItemMoveOrScale::itemScale;
  OnCompleteCall onCompleteCall = OnCompleteCall::ItemCall;
  bool isIAmFirst = false;
  bool ItemScaleToHint = false;
  bool isObjectHaveShadow = false;
  platform::Ref<platform::GameObject> Shadow;
  bool isChangeObjectImage = false;
  std::vector<platform::SpriteRef> ChangeImage;  // 0: resting, 1: held
  platform::Vec2 XArea;                           // drop area (left, right), world
  platform::Vec2 YArea;                           // drop area (lower, upper), world
  platform::Vec2 ItemPositionInArea;
  platform::Ease InAreaEase = platform::kDefaultEase;  // not read
  platform::Vec3 ItemOldPosToGoBack;
  platform::Ease BackEase = platform::kDefaultEase;
  bool isrotateLeft = false;
  platform::Vec3 itemRotateValue;
  bool isChangeInJug = false;  // not read
  bool isPlayJugAnimation = false;
  platform::Ref<platform::Animator> JugAnim;
  std::string jugAnimBool;
  std::vector<platform::SpriteRef> ChangeSpriteofItem;  // pour frames: first, middle..., last
  bool isItemLayerUp = false;
  platform::Ref<platform::GameObject> BowlItemLayerToScaleup;
  float scaleUpTime = 2;
  platform::Ease scaleupEase = platform::kDefaultEase;
  platform::Ref<platform::GameObject> BowlItemLayerToMove;
  platform::Vec3 ItemMovePosition;
  float moveupTime = 2;
  platform::Ease moveupEase = platform::kDefaultEase;
  platform::Ref<platform::GameObject> BowlItemLayerToMovedown;
  platform::Vec3 ItemMovePositiondown;
  float movedowntime = 2;
  platform::Ease movedownEase = platform::kDefaultEase;
  bool isItemLayerDown = false;
  platform::Ref<platform::GameObject> PowderItemLayerDown;
  float scaleDownTime = 2;
  platform::Ease scaleDownEase = platform::kDefaultEase;
  bool IsClickAble = false;
  platform::Ref<platform::GameObject> bowlForParent;
  std::vector<platform::Ref<platform::GameObject>> TryeButterPiece;
  bool isTraySpriteReq = false;                // not read
  std::vector<platform::SpriteRef> traySprites;  // not read
  int totalClicks = 0;                           // run time: pieces tapped into the bowl
  bool isParticlePlay = false;
  bool isPlayLayerAnim = false;  // not read
  platform::Ref<platform::GameObject> ItemParticle;
  bool isItemSoundPlay = false;
  platform::AudioClipRef ItemSound;
  bool OutFromScreen = false;
  // screenPoint, offset and the drag event triple come from KitchenDrag.
  platform::Ref<platform::GameObject> reciverObject;
  std::string MethodName;
  platform::Ref<platform::GameObject> nextItem;
  platform::Vec3 itemPos;
  platform::Ref<platform::ParticleSystem> partic;
  bool isEndParticlePlay = false;
  platform::AudioClipRef endSound;
  bool isPlaySoundOnEndActivity = false;
  bool isLiquied = false;  // not read
  bool oneTimeonly = false;  // run time: completion latch
  bool SpoonFill = false;    // not read
  bool isinRect = false;     // not read
  bool IsWorldScale = false; // not read

  static void describe(platform::TypeBuilder<MixingItems>& t);
  void awake() override;
  void start() override;
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

  void CompleteCheck();
  // The activities a drop inside the bowl starts, and the butter-by-taps way.
  platform::Routine MilkActivity();
  platform::Routine PlayLayerAnim();
  platform::Routine PowderBowlActive();
  platform::Routine SaltAndSuger();
  platform::Routine DropFromTray();
  void ClickActive();
  void OnClickAddButter();

 private:
  bool dropTestInside() const;
  void startActivity();
  void returnHome();
  void setSprite(const platform::SpriteRef& sprite);
  void setSpriteAt(const std::vector<platform::SpriteRef>& sprites, size_t index);
  // The steps the activities share.
  void tilt(platform::Vec3 euler);
  void moveIntoBowl();
  void playItemSound();
  void particlesOn();
  void particlesOff();
  void bowlLayerUp();
  void ingredientLayerDown();
  void finalTurnBack();
  platform::GameObject* tray() const;
};
