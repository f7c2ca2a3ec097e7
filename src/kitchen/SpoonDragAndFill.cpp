/*
 * Adds a second area to the shared spoon: it fills in the source area, empties in the mold area,
 * and SpoonFill carries that state between drag frames.
 */
#include "kitchen/SpoonDragAndFill.h"

#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {
// The sorting layer a finished mold is drawn on, over the bowl.
constexpr int kFirstLayer = 1;
}  // namespace

void SpoonDragAndFill::describe(TypeBuilder<SpoonDragAndFill>& t) {
  t.inherit<SpoonMold>()
      .field("XbArea", &SpoonDragAndFill::XbArea)
      .field("YbArea", &SpoonDragAndFill::YbArea)
      .field("ParentMold", &SpoonDragAndFill::ParentMold)
      .op("SnowConeFilling", &SpoonDragAndFill::SnowConeFilling);
}

void SpoonDragAndFill::onPointerUp() { ActionUpEvent.raise(); }

void SpoonDragAndFill::pourLogic(Vec3 p) {
  if (gameObject().name() != "Spoon") return;
  // SpoonFill is true while the spoon carries something, so staying in either area acts once per
  // trip. The mold test comes second and sees the new value.
  if (inside(XArea, YArea, p) && !SpoonFill) {
    ChaneSpoonFill(SpoonLayer.get());
    SpoonFill = true;
  }
  if (inside(XbArea, YbArea, p) && SpoonFill) {
    ChaneSpoonEmpty(SpoonLayer.get());
    SnowConeFilling();
    SpoonFill = false;
  }
}

void SpoonDragAndFill::SnowConeFilling() {
  // Pours 0, 1 and 2 show their fill stage and pour 3 finishes the mold; later ones only raise the
  // count.
  if (countCone <= 2)
    showFillStage(Mold.get(), countCone);
  else if (countCone == 3)
    ChangeMoldParent();
  ++countCone;
}

void SpoonDragAndFill::finishMold(GameObject& mold) {
  // Done before the tween, whose target is local to the mold's parent.
  if (ParentMold) mold.transform().setParent(&ParentMold->transform(), true);
  Tween::moveLocalTo(mold, Vec3{0.5f, 2, 0}, 1).delay(1);
  if (auto* renderer = mold.getComponent<SpriteRenderer>()) renderer->sortingLayer = kFirstLayer;
}

REGISTER_TYPE(SpoonDragAndFill);
