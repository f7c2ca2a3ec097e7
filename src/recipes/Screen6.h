#pragma once
// The finger-press recipe ("SlimScene6"): presses on the two areas of the slime send a hand to
// press there, leaving a fading finger print; after 30 presses the next one clears the prints
// and brings the end buttons.

#include <vector>

#include "recipes/RecipeFrame.h"

class Screen6 : public RecipeFrame {
 public:
  static constexpr int kPresses = 30;

  platform::TemplateRef clickIns;
  platform::TemplateRef ins;
  platform::Ref<platform::GameObject> genInstance;
  platform::Ref<platform::GameObject> containInstance;
  bool isClickSpawn = false;
  int count = 0;
  std::vector<platform::SpriteRef> SingleFinger;
  std::vector<platform::SpriteRef> MultiFinger;
  bool isHandOneBusy = false;
  bool isHandTwoBusy = false;

  Screen6() : RecipeFrame("Screen6") {}
  static void describe(platform::TypeBuilder<Screen6>& t);
  void start() override;
  void update() override;

  void BtnCall();
  void HandOneNotBusy();
  void HandTwoNotBusy();
  void JellyMove();
  void JellyOff();
  void ResetItems();
  void NextActivity();
  void Rate();

 private:
  void press(const std::string& area, platform::Vec3 p);
  platform::GameObject* print(const std::vector<platform::SpriteRef>& prints, platform::Vec3 p);
  void countPress();
  void setJelly(bool on);
};
