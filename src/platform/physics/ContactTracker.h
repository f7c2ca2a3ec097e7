#pragma once
// Which colliders touch, step by step, so that each contact is reported once when it begins and
// once when it ends (physics internals only).

#include <cstdint>
#include <vector>

#include "platform/physics/Collision.h"

class btCollisionDispatcher;

namespace platform {

struct ColliderProxy;

struct ContactPair {
  ColliderProxy* a = nullptr;  // the one made first
  ColliderProxy* b = nullptr;
  uint64_t serialA = 0, serialB = 0;
  bool trigger = false;
  ContactPoint points[Collision::kMaxContacts];  // as a sees them
  int pointCount = 0;

  bool sameAs(const ContactPair& o) const { return serialA == o.serialA && serialB == o.serialB && trigger == o.trigger; }
  bool before(const ContactPair& o) const;
};

class ContactTracker {
 public:
  // Reads what touches from the manifolds of the step just taken.
  void gather(btCollisionDispatcher& dispatcher);
  // Compares this step's pairs with the last step's; began and ended are refilled.
  void finishStep(std::vector<ContactPair>& began, std::vector<ContactPair>& ended);
  // A collider left the world: its pairs go, and are handed back.
  void forget(const ColliderProxy* collider, std::vector<ContactPair>& dropped);
  const std::vector<ContactPair>& touching() const { return previous_; }

 private:
  // A touching point between x and y; normal points from y towards x.
  void addPoint(ColliderProxy* x, ColliderProxy* y, bool trigger, Vec3 point, Vec3 normal, float separation);

  std::vector<ContactPair> previous_;
  std::vector<ContactPair> current_;
};

}  // namespace platform
