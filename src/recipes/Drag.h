#pragma once
// The drag of the recipe scenes' hand-held tools and a few kitchen props. What a drag does is
// chosen by the name of the object carrying it: mixing hands mix while they move over the bowl,
// the colour bottle pours when it reaches the bowl, the mold, spray, rolling pin and piping bag
// react to being held, moved into their target and let go.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/pointer/DragEvents.h"
#include "platform/pointer/GrabDrag.h"
#include "recipes/SceneObjects.h"

class Drag : public platform::Behaviour, public platform::DragEvents {
 public:
  static constexpr float kBarUnits = 60;  // the bar shows the mixing progress over this

  platform::Vec3 screenPoint;
  platform::Vec3 offset;
  float f_barFilling = 0;

  Drag() : objects_("Drag") {}
  static void describe(platform::TypeBuilder<Drag>& t);
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

 private:
  enum class Tool { Other, ColourBottle, FirstMixHand, MixHand, SingleMixHand, Mold, Spray, Roller, Cutter, PipingBag };
  Tool tool() const;
  bool isMixHand() const;
  void stepAt(float x, float y);
  void mixFirstRecipe();
  void completeFirstRecipe();
  void mixRecipe();
  void completeRecipe();
  void showMixProgress();
  void playMixingSound();
  void stopMixingSound();
  void removeSelf();

  SceneObjects objects_;
  platform::GrabDrag grab_;
  bool removed_ = false;
};
