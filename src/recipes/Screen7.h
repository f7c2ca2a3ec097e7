#pragma once
// The press-and-gauge recipe ("SlimScene7"): holding the press for 3 s flattens the slime into its
// next stage while the gauge needle turns; the second full press finishes it. Letting go early
// springs everything back.

#include <vector>

#include "recipes/RecipeFrame.h"

class Screen7 : public RecipeFrame {
 public:
  static constexpr float kPressSeconds = 3;

  std::vector<platform::SpriteRef> Frist;
  std::vector<platform::SpriteRef> Second;
  std::vector<platform::SpriteRef> Third;
  int numPress = 0;

  Screen7() : RecipeFrame("Screen7") {}
  static void describe(platform::TypeBuilder<Screen7>& t);
  void start() override;

  void ChangeLayer();
  void Pressing();
  void PressingUp();
  void ChangeImage();
  void BtnCall();
  platform::Routine ShowSplash();
  void ResetItems();
  void NextActivity();
  void Rate();

 private:
  void movePress(platform::Vec3 to, float seconds);
  void setStage(const std::vector<platform::SpriteRef>& stage, bool bothLayers);
};
