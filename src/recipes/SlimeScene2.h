#pragma once
// The first slime recipe ("SlimScene1"): squeeze glue, pump hand wash, spray shaving cream, pick
// and pour a colour, mix with eight strokes and a finishing tap, then Next opens the loading
// screen on the way to the recipe selection. The colour picked here is what every later recipe
// draws its slime with.

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Sprite.h"
#include "recipes/SceneObjects.h"

class SlimeScene2 : public platform::Behaviour {
 public:
  static constexpr int kGlueTaps = 2;
  static constexpr int kWashTaps = 2;
  static constexpr float kLayerPerTap = 0.33f;
  static constexpr float kFoamPerFrame = 0.008f;  // per frame, not per second
  static constexpr int kTintedColours = 9;        // colours above this have particles of their own
  static constexpr int kStrokes = 8;

  platform::Ref<platform::GameObject> LoadingScene;
  platform::Ref<platform::GameObject> mixingBar;
  int count = 0;
  int clickClueCount = 0;
  int clickcountWash = 0;
  int clickcountShave = 0;
  bool isclick = false;
  bool ShaveClick = false;
  platform::Ref<platform::GameObject> ColorPanel;
  std::vector<platform::SpriteRef> ColorBotle;
  std::vector<platform::SpriteRef> ColorSplash;
  std::vector<platform::SpriteRef> SemiFinalLayer;
  std::vector<platform::SpriteRef> FinalLayer;
  std::vector<platform::Color> ColorGradient;
  int HandHitCount = 0;
  std::vector<platform::SpriteRef> Mixanim;
  bool handHits = false;

  SlimeScene2() : objects_("SlimeScene2") {}
  static void describe(platform::TypeBuilder<SlimeScene2>& t);
  void start() override;
  void update() override;

  void CallGlue();
  platform::Routine GlueHandClick();
  platform::Routine HandWashClick();
  void HandShaveClick();
  void HandShakeup();
  void colorBottleSelection(int num);
  platform::Routine ColorSelect(int num);
  void ColorDrop();
  void MixBarActive();
  void HandHit();
  void ChangeImage();
  void HandsOff();
  platform::Routine NextScene();
  void RemoveScreen();
  void LoadToFailAd();
  void PanelOn();
  void PanelOff();
  void HideBar();

 private:
  void growFoam();
  void play(const std::string& particleObject);
  void playAudio(const std::string& object, float delay);
  void setSprite(const std::string& object, const platform::SpriteRef& sprite);
  void setButton(const std::string& object, bool enabled);
  void showMixFrame(int index);
  platform::Animator* mixAnimator();

  SceneObjects objects_;
};
