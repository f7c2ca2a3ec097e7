#pragma once
// A full spoon poured over the mold area: each pour shows the next fill stage on the mold's
// content layer, and the spoon goes home and refills by itself; its collider is off for the second
// a pour takes. The finished mold stays where it is parented and moves to its shaking place.

#include "kitchen/SpoonMold.h"

class SpoonFillMold : public SpoonMold {
 public:
  platform::Ref<platform::GameObject> Spoon;          // moved home on returns
  platform::Ref<platform::GameObject> MoldFlorlayer;  // the mold's content layer (fill stage sprite)

  static void describe(platform::TypeBuilder<SpoonFillMold>& t);
  void onPointerUp() override;
  platform::Routine SnowConeFilling();
  void BackToPos();
  using SpoonMold::ChaneSpoonFill;
  void ChaneSpoonFill(platform::GameObject* layer, float delay);

 protected:
  void pourLogic(platform::Vec3 spoonPosition) override;
  float emptyDelay() const override { return 0.1f; }
  void finishMold(platform::GameObject& mold) override;
};
