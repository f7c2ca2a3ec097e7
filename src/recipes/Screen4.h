#pragma once
// The blob-tapping recipe ("SlimScene4"): after the pour and the mixing hand, every touch that
// begins on one of the four touch areas drops a small blob of slime there; after 50 the next
// touch bursts the big slime.

#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/physics/RaycastHit.h"
#include "recipes/RecipeFrame.h"

class Screen4 : public RecipeFrame {
 public:
  static constexpr int kBlobs = 50;

  std::vector<platform::SpriteRef> BowlColorLayer;
  std::vector<platform::SpriteRef> ColorSpriteClick;
  std::vector<platform::SpriteRef> FrontColorSpriteClick;
  platform::TemplateRef clickIns;
  std::vector<platform::SpriteRef> SlimeBigLayer;
  platform::Ref<platform::GameObject> Bar;
  platform::Ref<platform::GameObject> containInstance;
  bool isClickSpawn = false;
  int count = 0;
  platform::TemplateRef ins;
  platform::Ref<platform::GameObject> genInstance;
  std::vector<platform::Ref<platform::GameObject>> touchList;
  std::vector<platform::Ref<platform::GameObject>> touchesOld;
  platform::Vec3 screenPoint;
  platform::Vec3 offset;

  Screen4() : RecipeFrame("Screen4") {}
  static void describe(platform::TypeBuilder<Screen4>& t);
  void start() override;
  void update() override;

  void DOExtractFromBowl();
  void BarActive();
  void Blast();
  void BtnCall();
  void Rate();
  void Rest();
  void TouchInArea();

 protected:
  void onBowlEmptied() override { DOExtractFromBowl(); }

 private:
  // The touches of this frame; with none, the mouse as a single finger (so it plays with a mouse).
  const std::vector<platform::Touch>& frameTouches();
  bool hit(const platform::Touch& touch, platform::RaycastHit& out) const;
  void dropBlob(const std::string& area, platform::Vec3 at);
  void complete();

  std::vector<platform::Touch> mouseTouch_;
};
