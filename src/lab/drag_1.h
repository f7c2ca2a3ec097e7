#pragma once
// A drag handle of the lab (the piping bags, paste, glove, beads) or the scissors: it follows the
// pointer while held, goes back to its rest place on release, and a pouring handle advances the
// lab's pour in every frame in which it moves.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/pointer/DragEvents.h"
#include "platform/pointer/GrabDrag.h"

class drag_1 : public platform::Behaviour, public platform::DragEvents {
 public:
  bool isMouseDrag = false;
  platform::Ref<platform::GameObject> target;  // what the last press hit
  platform::Vec3 screenPosition;               // target's screen point at the grab; z its depth
  platform::Vec3 offset;                       // target minus the pointer's world point at the grab
  platform::Vec3 old_pos;                      // rest place, in the parent's space

  static void describe(platform::TypeBuilder<drag_1>& t);
  void start() override;
  void update() override;

 private:
  bool targetIsThisHandle() const;
  void press();
  void release();
  void drag();
  bool movedSinceLastCheck();
  void bagPour(const std::string& name);
  void addOnPour();

  platform::GrabDrag grab_;
  platform::Vec3 lastChecked_;
};
