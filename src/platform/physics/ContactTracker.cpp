/*
 * Turns Bullet's contact points into pairs of colliders and works out which pairs began or stopped
 * touching. gather() fills current_, then finishStep() sorts it, compares it with previous_ and
 * keeps it as the new previous_, so each step needs both calls in that order. Within a pair the
 * lower serial comes first, which makes the result independent of the order in which Bullet lists
 * the two sides.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderProxy.h"

namespace platform {

namespace {
// Surfaces nearer than this count as touching (Bullet keeps points a little apart as well).
constexpr float kContactOffset = 0.01f;
}  // namespace

void ContactTracker::gather(btCollisionDispatcher& dispatcher) {
  current_.clear();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& point = m->getContactPoint(k);
      ColliderProxy* x = ColliderProxy::of(*m->getBody0(), point.m_index0);
      ColliderProxy* y = ColliderProxy::of(*m->getBody1(), point.m_index1);
      if (!x || !y || x == y || (x->body && x->body == y->body)) continue;  // a body's own parts
      bool trigger = x->isTrigger() || y->isTrigger();
      if (!trigger && !x->movesFreely() && !y->movesFreely()) continue;  // only a moving body collides
      // Bodies that pushed each other touched, even if the step stopped them just short.
      bool touching = point.getDistance() < kContactOffset || (!trigger && point.getAppliedImpulse() > 0);
      if (!touching) continue;
      // Midway between the two surfaces' points, so neither side is favoured.
      Vec3 where = fromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      addPoint(x, y, trigger, where, fromBt(point.m_normalWorldOnB), point.getDistance());
    }
  }
}

// Compares serials and not addresses, so the order is the same from run to run. finishStep()
// relies on both lists being sorted this way.
bool ContactPair::before(const ContactPair& o) const {
  if (serialA != o.serialA) return serialA < o.serialA;
  if (serialB != o.serialB) return serialB < o.serialB;
  return trigger < o.trigger;
}

void ContactTracker::addPoint(ColliderProxy* x, ColliderProxy* y, bool trigger, Vec3 point, Vec3 normal,
                              float separation) {
  // The normal points from y to x, so it has to turn round with the sides.
  bool swap = y->serial < x->serial;
  if (swap) {
    std::swap(x, y);
    normal = -normal;
  }
  // Points of one pair arrive together (one manifold), so only the last pair can be the same.
  bool extendsLast = !current_.empty() && current_.back().a == x && current_.back().b == y;
  if (!extendsLast) {
    ContactPair pair;
    pair.a = x;
    pair.b = y;
    pair.serialA = x->serial;
    pair.serialB = y->serial;
    pair.trigger = trigger;
    current_.push_back(pair);
  }
  ContactPair& pair = current_.back();
  // Points past the fourth are dropped; the pair still counts as touching.
  if (pair.pointCount < Collision::kMaxContacts) pair.points[pair.pointCount++] = {point, normal, separation};
}

void ContactTracker::finishStep(std::vector<ContactPair>& began, std::vector<ContactPair>& ended) {
  began.clear();
  ended.clear();
  auto order = [](const ContactPair& l, const ContactPair& r) { return l.before(r); };
  std::sort(current_.begin(), current_.end(), order);
  auto same = [](const ContactPair& l, const ContactPair& r) { return l.sameAs(r); };
  // addPoint() looks at the last pair only, so a pair may be listed twice. Sorting brings the
  // copies together and one is kept, with its own points.
  current_.erase(std::unique(current_.begin(), current_.end(), same), current_.end());

  size_t i = 0, j = 0;
  // One walk over both sorted lists finds the differences. With (1,2), (1,5) before and (1,2),
  // (3,4) now, the first pair is passed over, (1,5) ended and (3,4) began.
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && previous_[i].before(current_[j]))) {
      ended.push_back(previous_[i++]);
    } else if (i == previous_.size() || current_[j].before(previous_[i])) {
      began.push_back(current_[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  previous_.swap(current_);
  current_.clear();
}

// Must run before the proxy is freed, since the pairs point at it. Only previous_ is searched
// because finishStep() leaves current_ empty.
void ContactTracker::forget(const ColliderProxy* collider, std::vector<ContactPair>& dropped) {
  dropped.clear();
  auto involved = [collider](const ContactPair& p) { return p.a == collider || p.b == collider; };
  for (const ContactPair& p : previous_)
    if (involved(p)) dropped.push_back(p);
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(), involved), previous_.end());
}

}  // namespace platform
