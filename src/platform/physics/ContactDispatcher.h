#pragma once
// Hands trigger and collision contacts to the behaviours of the objects involved, in a stable
// order, coping with callbacks that switch colliders off or destroy objects (physics internals).

#include <cstdint>
#include <vector>

#include "platform/physics/Collision.h"

namespace platform {

class Collider;
class GameObject;

struct ContactEvent {
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
  Kind kind = Kind::TriggerEnter;
  Collider* a = nullptr;
  Collider* b = nullptr;
  uint64_t serialA = 0, serialB = 0;
  Rigidbody* bodyA = nullptr;
  Rigidbody* bodyB = nullptr;
  Vec3 relativeVelocity;  // a's minus b's
  ContactPoint points[Collision::kMaxContacts];  // as a sees them
  int pointCount = 0;
  bool cancelled = false;
};

class ContactDispatcher {
 public:
  void queue(const ContactEvent& event) { queue_.push_back(event); }
  // A trigger pair that ends before its enter went out: neither is sent. True when one was pending.
  bool cancelPendingEnter(uint64_t serialA, uint64_t serialB);
  // Sends everything queued, also what the callbacks queue meanwhile.
  void deliver();

 private:
  static void send(const ContactEvent& e);
  static void sendTrigger(Collider& receiver, Collider& other, bool enter);
  static void sendCollision(Collider& receiver, const Collision& collision);
  template <class F>
  static void forEachReceiver(Collider& side, F&& fn);

  std::vector<ContactEvent> queue_;
  size_t next_ = 0;
  bool delivering_ = false;
};

}  // namespace platform
