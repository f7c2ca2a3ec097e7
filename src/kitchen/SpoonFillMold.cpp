/*
 * Here the spoon starts full, and SpoonFill means that a pour is under way, not that the spoon is
 * loaded. The flag is held for the routine's one second, during which the spoon empties and, for
 * the first three pours, heads home to refill.
 */
#include "kitchen/SpoonFillMold.h"

#include "platform/tween/Tween.h"

using namespace platform;

void SpoonFillMold::describe(TypeBuilder<SpoonFillMold>& t) {
  t.inherit<SpoonMold>()
      .field("Spoon", &SpoonFillMold::Spoon)
      .field("MoldFlorlayer", &SpoonFillMold::MoldFlorlayer)
      .op("BackToPos", &SpoonFillMold::BackToPos)
      .routine("SnowConeFilling", &SpoonFillMold::SnowConeFilling);
}

void SpoonFillMold::onPointerUp() {
  ActionUpEvent.raise();
  // While a pour is under way its own return brings the spoon home.
  if (!SpoonFill && Spoon) Tween::moveLocalTo(*Spoon, ItemOldPosToGoBack, 0.5f);
}

void SpoonFillMold::pourLogic(Vec3 p) {
  // Drag frames may go on over the mold during a pour; the flag keeps them from starting another.
  if (!inside(XArea, YArea, p) || SpoonFill) return;
  ChaneSpoonEmpty(SpoonLayer.get());
  startRoutine("SnowConeFilling");
  SpoonFill = true;
  disableSpoonCollider();
}

Routine SpoonFillMold::SnowConeFilling() {
  if (countCone <= 2) {
    showFillStage(MoldFlorlayer.get(), countCone);
    BackToPos();
  } else if (countCone == 3) {
    ChangeMoldParent();
  }
  co_await seconds(1);
  enableSpoonCollider();
  SpoonFill = false;
  // Counted after the wait, while SpoonFill still kept other drags from reading the old number.
  ++countCone;
}

void SpoonFillMold::ChaneSpoonFill(GameObject* layer, float delay) {
  if (layer) Tween::scaleTo(*layer, 1.0f, 0.5f).delay(delay);
}

void SpoonFillMold::BackToPos() {
  // Emptying takes from 0.1 to 0.6 s, so a refill starting at 1 s does not overlap it; the trip
  // home runs from 0.5 to 1 s.
  ChaneSpoonFill(SpoonLayer.get(), 1);
  if (Spoon) Tween::moveLocalTo(*Spoon, ItemOldPosToGoBack, 0.5f).delay(0.5f);
}

void SpoonFillMold::finishMold(GameObject& mold) { Tween::moveLocalTo(mold, Vec3{0, 2, 0}, 0.5f); }

REGISTER_TYPE(SpoonFillMold);
