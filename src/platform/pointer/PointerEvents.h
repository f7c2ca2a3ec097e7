#pragma once
// Frame step 4: the primary pointer on colliders. A press goes to the object of the nearest
// collider under the pointer (ray from the main camera; layer 2 and disabled colliders are not
// seen), a drag every later frame while held (moving or not), and the release to the object that
// was pressed wherever the pointer is then, with onPointerUpAsButton first when it is released
// over the same collider.

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace platform {

class Collider;
class GameObject;

class PointerEvents : public System {
 public:
  explicit PointerEvents(World& world);

  void pointerEvents() override;
  void sceneUnloading() override;

  // An overlay (an advertisement) covers the game: presses and drags do not reach it meanwhile;
  // a press begun before still gets its release.
  static void setBlocked(bool blocked);
  static bool blocked();

  // The collider a press at this screen point would find, or null.
  static Collider* colliderAt(Vec2 screenPoint);
  GameObject* pressedObject() const { return pressed_.get(); }

 private:
  void press(Vec2 screenPoint);
  void drag();
  void release(Vec2 screenPoint);

  World& world_;
  Ref<GameObject> pressed_;
  Ref<Collider> pressedCollider_;
};

}  // namespace platform
