/*
 * Passes press, drag and release on as events; the grab offset is taken before the press event, so
 * its listeners can already use followPoint.
 */
#include "kitchen/Drag2d.h"

using namespace platform;

void Drag2d::describe(TypeBuilder<Drag2d>& t) { t.inherit<KitchenDrag>(); }

void Drag2d::onPointerDown() {
  grab();
  ActionDownEvent.raise();
}

void Drag2d::onPointerDrag() { ActionMoveEvent.raise(); }

void Drag2d::onPointerUp() { ActionUpEvent.raise(); }

REGISTER_TYPE(Drag2d);
