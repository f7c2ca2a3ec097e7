#pragma once
// A world for the kitchen behaviours: the orthographic camera and pointer of SlimeWorld, kitchen
// items with a box collider and a sprite, a receiver that counts the messages it gets, and a
// stirring animator whose stirring clip lasts one second.

#include <map>
#include <string>

#include "../slime_body/SlimeWorld.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/pointer/DragEvents.h"

// Counts the completion messages a station sends.
class KitchenProbe : public platform::Behaviour {
 public:
  std::map<std::string, int> got;
  static void describe(platform::TypeBuilder<KitchenProbe>& t);
  void Done() { ++got["Done"]; }
  void Next() { ++got["Next"]; }
};

// Counts the raises of a drag event triple.
struct TripleCount {
  int down = 0, move = 0, up = 0;
  void listen(platform::DragEvents& events);
};

class KitchenWorld : public SlimeWorld {
 protected:
  KitchenWorld();
  ~KitchenWorld() override;

  // An object at a world position with a box collider and a sprite.
  platform::GameObject& item(const std::string& name, platform::Vec3 at, platform::Vec3 size = {1, 1, 1});
  KitchenProbe& probe();
  // An animator on `object` with bool "Stir" selecting a looping one-second stirring state.
  platform::Animator& stirAnimator(platform::GameObject& object);
  // Press on a world point, drag to another over `frames` frames, and optionally release.
  void dragTo(platform::Vec3 from, platform::Vec3 to, int steps = 4, bool let_go = true);
  void seconds(double s) { framesOf(s, 1.0 / 60); }

  TripleCount triple;
};
