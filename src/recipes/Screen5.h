#pragma once
// The animated-slime recipe ("SlimScene5"): after the pour a single hand mixes; then the still
// slime gives way to a rigged, animated one in the chosen colour for 5 s before the end buttons.

#include <vector>

#include "platform/spritemesh/SpriteMeshAnimation.h"
#include "recipes/RecipeFrame.h"

class Screen5 : public RecipeFrame {
 public:
  std::vector<platform::SpriteRef> BowlColorLayer;
  std::vector<platform::SpriteRef> ColorSpriteClick;
  platform::Ref<platform::GameObject> SlimeActive;
  platform::Ref<platform::SpriteMeshAnimation> m_SpriteMesh;
  platform::Ref<platform::GameObject> containInstance;
  std::vector<platform::Ref<platform::GameObject>> Btns;

  Screen5() : RecipeFrame("Screen5") {}
  static void describe(platform::TypeBuilder<Screen5>& t);
  void start() override;
  void update() override;

  void DOExtractFromBowl();
  void HandCall();
  platform::Routine ChangeRotation();
  void GlowingBtn();
  void BtnCall();
  void Rate();

 protected:
  void onBowlEmptied() override { DOExtractFromBowl(); }

 private:
  void showColourFrame();
};
