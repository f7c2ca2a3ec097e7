#pragma once
// Bite marks: each press on the food, inside the plate's rectangle, plays "Eat" and leaves a copy
// of the scene's "EatMask" piece there at a random angle, so the food looks bitten where tapped.

#include "kitchen/KitchenDrag.h"

class EatScript : public KitchenDrag {
 public:
  // screenPoint, offset (the pointer's world point at the last press) and the triple: KitchenDrag.
  platform::Ref<platform::GameObject> MaskSet;  // parent of the bite marks, made before the first frame

  static void describe(platform::TypeBuilder<EatScript>& t);
  void start() override;
  void onPointerDown() override;
  void dump(nlohmann::json& out) const override;
  // A bite at a world point: only strictly inside -5 < x < 5, -6 < y < 4.
  void BiteAt(platform::Vec3 at);
};
