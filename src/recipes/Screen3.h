#pragma once
// The jiggle recipe ("SlimScene3"): the player taps the two hands in turn to jiggle the slime
// until it bursts on the 17th tap.

#include <vector>

#include "recipes/RecipeFrame.h"

class Screen3 : public RecipeFrame {
 public:
  static constexpr float kBarPerTap = 0.0625f;  // 16 taps fill the bar
  static constexpr float kTapsToBurst = 16;     // completion on the tap after this many

  std::vector<platform::SpriteRef> BowlColorLayer;
  platform::Ref<platform::GameObject> Bar;
  float countJegle = 0;
  platform::TemplateRef ins;
  platform::Ref<platform::GameObject> genInstance;

  Screen3() : RecipeFrame("Screen3") {}
  static void describe(platform::TypeBuilder<Screen3>& t);
  void start() override;
  void update() override;

  void DOExtractFromBowl();
  void BarActive();
  void Blast();
  void BtnCall();
  void Rate();
  void Hand1Jegle();
  void Hand2Jegle();
  void PlaySound();
  void RestBtn();

 protected:
  void onBowlEmptied() override { DOExtractFromBowl(); }
  void onBowlGone() override { BarActive(); }

 private:
  // One jiggle tap by a hand: punch, wobble, count and bar.
  void jiggle(const char* hand, platform::Vec3 punch);
  bool burstReached() const;
  void complete();
};
