/*
 * Holds the state of a staged activity in separate flags, counters and object references, with no
 * single value that says which stage is running. Public methods change the camera or the stage;
 * the private ones are per-stage steps and small helpers for poses, titles and objects. Control
 * also arrives from outside: when cutting ends, SoapController finds the scene in the current
 * world and calls SoapToChipsMove on it.
 */
#pragma once
// The soap scene: corn crunching, piping, borax, slime mixing, soap choice (model, colour,
// knife), cutting, chips, rolls and soap-layer mixing, then a panel of six further activities.
// The camera moves between its side, top and soap views; a row of titles names each stage.

#include <vector>

#include "platform/audio/AudioLibrary.h"
#include "shell/ActivityController.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"
#include "platform/particles/ParticleSystem.h"

class SlimeSoapScene : public ActivityController {
 public:
  // These limits are compile-time constants shared by every instance, so changing one means
  // rebuilding, unlike the fields below.
  static constexpr int kBoraxPieces = 48;
  static constexpr int kChipsBeforeLast = 26;
  static constexpr int kRollsBeforeLast = 6;
  // A float although the value is whole, so dividing by it keeps the fraction: 2 / 5 gives 0.4,
  // not 0.
  static constexpr float kLayerFullScale = 5;
  static constexpr float kBlendFull = 100;

  // A Ref can be empty, so its get() needs a null check before use, as SoapController does with
  // its own.
  platform::Ref<platform::GameObject> Bowl;
  platform::Vec3 bowlRotation;
  // Starts at one on each axis, which leaves a size unchanged; a zero start would flatten whatever
  // it is applied to.
  platform::Vec3 bowlScaling{1, 1, 1};
  platform::Ref<platform::GameObject> mainCamera;
  platform::Vec3 camRotation;
  platform::Vec3 localCameraRotaitonValue;
  platform::Vec3 camPosition;
  platform::Vec3 localCamPosition;
  platform::Ref<platform::GameObject> ExtraDestroy;
  platform::Ref<platform::GameObject> Tube;
  std::vector<platform::Ref<platform::GameObject>> cornLayers;
  std::vector<platform::MaterialRef> cornColor;
  // Like the other stage flags it starts false and is independent of them: their types do not stop
  // two being true at once, so the code that sets them has to keep the order.
  bool boraxDown = false;
  platform::Ref<platform::GameObject> BoraxModle;
  platform::Ref<platform::GameObject> CornSlime;
  int CountBreakItem = 0;
  platform::AudioClipRef boraxSound;
  platform::AudioClipRef slimeMixingSound;
  platform::AudioClipRef chipsSingleSound;
  platform::AudioClipRef chipsFlowerSound;
  float scalingValue = 0;
  bool isMixing = false;
  platform::Ref<platform::GameObject> waterLayer;
  platform::Ref<platform::GameObject> TopSlimeLayer;
  platform::Ref<platform::GameObject> TubePipeObject;
  platform::Ref<platform::GameObject> Board;
  platform::Ref<platform::GameObject> SoapBar;
  platform::Ref<platform::GameObject> ColorBar;
  std::vector<platform::Ref<platform::GameObject>> Soaps;
  std::vector<platform::MaterialRef> SoapsColorMaterail;
  platform::Ref<platform::GameObject> soapbarNextButton;
  platform::Ref<platform::GameObject> colorBarNextButton;
  platform::Ref<platform::GameObject> knifeBar;
  std::vector<platform::Ref<platform::GameObject>> rollsSoap;
  std::vector<platform::Ref<platform::GameObject>> FlowerSoap;
  int soapValue = 0;
  platform::AudioClipRef buttonSound;
  platform::Ref<platform::GameObject> chips;
  bool isSoapChips = false;
  // Kept as a member so that the count outlasts the call that breaks one piece.
  int breakChipsNumber = 0;
  platform::Ref<platform::GameObject> rolls;
  bool isSoaprolls = false;
  int breakRollsNumber = 0;
  bool isMixingSoapLayer = false;
  platform::Ref<platform::GameObject> BaseMixLayer;
  platform::Ref<platform::GameObject> ColorLayer;
  platform::Ref<platform::ParticleSystem> BubblesParticle, SidBubbles, Bubble2Particles;
  platform::Ref<platform::GameObject> SelectionPanel;
  std::vector<platform::Ref<platform::GameObject>> activitiesName;

  // backScene is inherited, so it is assigned in the body; an initialiser list cannot name a base
  // class's member.
  SlimeSoapScene() { backScene = "seletion"; }
  static void describe(platform::TypeBuilder<SlimeSoapScene>& t);
  // The base class's version of an overridden method runs only if the override calls it.
  void awake() override;
  void onDisable() override;
  void start() override;
  void update() override;

  // Camera poses.
  void ChangeCameraToTop();
  void ChangeCamera();
  void CameraToSoap();

  // Stage changes.
  void CornComplete();
  void ActiveBorax();
  void ActiveMeshDeformer();
  void ChangeForSoap();
  void SelectSoap(int num);
  void SoapBarOff();
  void SoapColorSelection(int num);
  void ColorBarOff();
  void KnifeSelection(int num);
  // SoapController::SoapCuttingComplete calls this, so it has to stay public and callable without
  // arguments.
  void SoapToChipsMove();
  platform::Routine MoveToChips();
  void ChipsToRollsMove();
  platform::Routine MOveTORolls();
  void RollsComplete();
  void Select_activity(int activity);

  // Being const, it cannot assign to the flags and counters it reports on.
  void dump(nlohmann::json& out) const override;

 private:
  void colourCorn();
  void boraxStep();
  void slimeMixingStep();
  void chipsStep();
  void rollsStep();
  void soapLayerMixingStep();
  // A piece under the pointer tagged "Breakable" is taken ("Player") and broken; true on the last.
  bool breakPieceUnderPointer(int& broken, int beforeLast, const platform::AudioClipRef& sound);
  void cameraPose(platform::Vec3 euler, platform::Vec3 position);
  void showTitle(int index);
  void hideTitle(int index);
  platform::GameObject* title(int index) const;
  platform::GameObject* bowlChild(int index) const;
  static void setActive(const platform::Ref<platform::GameObject>& object, bool active);
  static void turnAboutVertical(platform::GameObject* object);
};
