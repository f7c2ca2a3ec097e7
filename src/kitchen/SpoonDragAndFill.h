#pragma once
// An empty spoon (named "Spoon") that scoops in a source area and pours in the mold area; it stays
// wherever the finger leaves it. The finished mold moves under ParentMold onto the first layer.

#include "kitchen/SpoonMold.h"

class SpoonDragAndFill : public SpoonMold {
 public:
  platform::Vec2 XbArea;  // area 2: the mold (left, right), world
  platform::Vec2 YbArea;  // area 2: the mold (lower, upper), world
  platform::Ref<platform::GameObject> ParentMold;

  static void describe(platform::TypeBuilder<SpoonDragAndFill>& t);
  void onPointerUp() override;
  void SnowConeFilling();

 protected:
  void pourLogic(platform::Vec3 spoonPosition) override;
  float emptyDelay() const override { return 0; }
  void finishMold(platform::GameObject& mold) override;
};
