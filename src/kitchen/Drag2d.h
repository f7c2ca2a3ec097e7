#pragma once
// A drag that only reports: press, every drag frame and release raise the drag event triple, so
// the scene can follow the finger (a hint hand, a trail). The object itself stays where it is.

#include "kitchen/KitchenDrag.h"

class Drag2d : public KitchenDrag {
 public:
  static void describe(platform::TypeBuilder<Drag2d>& t);
  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;

  // Where the object would be if it followed the finger (applied nowhere).
  platform::Vec3 followPoint() const { return followed(); }
  // The finger's own world point at the configured depth.
  platform::Vec3 pointerPoint() const { return pointerWorld(); }
};
