/*
 * Converts the pointer to world space and keeps the object's distance from it, so that a picked-up
 * tool does not jump to the finger.
 */
#include "kitchen/KitchenDrag.h"

#include "platform/input/Input.h"

using namespace platform;

void KitchenDrag::describe(TypeBuilder<KitchenDrag>& t) {
  t.field("screenPoint", &KitchenDrag::screenPoint).field("offset", &KitchenDrag::offset);
}

Vec3 KitchenDrag::pointerWorldAt(float depth) const { return GrabDrag::pointerWorld(Input::mousePosition(), depth); }

Vec3 KitchenDrag::pointerWorld() const { return pointerWorldAt(screenPoint.z); }

// An object at x = 3 pressed at x = 1 gets offset 2, so a pointer at 5 later gives 7. Call
// followed with the same depth as here.
void KitchenDrag::grab(float depth) {
  GrabDrag drag;
  drag.begin(worldPosition(), Input::mousePosition(), depth);
  offset = drag.offset();
}

Vec3 KitchenDrag::followed(float depth) const { return pointerWorldAt(depth) + offset; }

Vec3 KitchenDrag::worldPosition() const { return transform().position(); }
