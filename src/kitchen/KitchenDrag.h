#pragma once
// What every kitchen tool that follows a finger shares: the drag event triple, the depth of the
// screen-to-world conversion (only screenPoint.z is read) and the grab offset taken at the press.
// Subclasses decide what the press, drag and release do.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/pointer/DragEvents.h"
#include "platform/pointer/GrabDrag.h"

class KitchenDrag : public platform::Behaviour, public platform::DragEvents {
 public:
  platform::Vec3 screenPoint;
  platform::Vec3 offset;  // run time: object position minus the pointer's world point at the press

  static void describe(platform::TypeBuilder<KitchenDrag>& t);

 protected:
  // The pointer's world point at the configured depth (or at `depth` when given).
  platform::Vec3 pointerWorld() const;
  platform::Vec3 pointerWorldAt(float depth) const;
  // Takes the grab offset from the object's world position.
  void grab(float depth);
  void grab() { grab(screenPoint.z); }
  // Where the object would go: the pointer's world point plus the grab offset.
  platform::Vec3 followed(float depth) const;
  platform::Vec3 followed() const { return followed(screenPoint.z); }
  platform::Vec3 worldPosition() const;
};
