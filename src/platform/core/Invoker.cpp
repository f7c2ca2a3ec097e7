/*
 * Queues calls by operation name and makes the due ones in step(). While step() runs, new calls
 * wait in added_ and cancelled ones are only marked dead, so entries_ keeps its size and order;
 * afterwards the dead are erased and the waiting ones join.
 */
#include "platform/core/Invoker.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {

void Invoker::invoke(Behaviour& owner, const std::string& op, float delay, float rate) {
  Entry e;
  e.owner = Ref<Component>(&owner);
  e.ownerKey = &owner;
  e.op = op;
  e.deadline = Time::time() + std::max(0.0f, delay);
  e.rate = rate;
  (stepping_ ? added_ : entries_).push_back(std::move(e));
}

void Invoker::cancel(const Behaviour& owner, const std::string& op) {
  for (auto* list : {&entries_, &added_})
    for (auto& e : *list)
      if (e.ownerKey == &owner && e.op == op) e.dead = true;
}

void Invoker::cancelAll(const Behaviour& owner) {
  for (auto* list : {&entries_, &added_})
    for (auto& e : *list)
      if (e.ownerKey == &owner) e.dead = true;
}

bool Invoker::isInvoking(const Behaviour& owner, const std::string& op) const {
  for (auto* list : {&entries_, &added_})
    for (auto& e : *list)
      if (!e.dead && e.ownerKey == &owner && e.op == op && e.owner) return true;
  return false;
}

void Invoker::step() {
  stepping_ = true;
  // The slack makes a deadline that rounding put just ahead of the clock count as due.
  double now = Time::time() + 1e-9;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].dead) continue;
    Component* owner = entries_[i].owner.get();
    if (!owner) { entries_[i].dead = true; continue; }
    if (now < entries_[i].deadline) continue;
    std::string op = entries_[i].op;
    // Settled before the call, so the operation can cancel or restart itself. Repeats count from
    // the old deadline: 1.0 at rate 0.5, run at 1.2, is next due at 1.5. The minimum keeps a zero
    // rate moving forward.
    if (entries_[i].rate < 0) entries_[i].dead = true;
    else entries_[i].deadline += std::max(entries_[i].rate, 1e-4f);
    if (!owner->call(op))
      Log::error("Trying to Invoke method: " + owner->typeName() + "." + op + " couldn't be called.");
  }
  stepping_ = false;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }), entries_.end());
  for (auto& e : added_)
    if (!e.dead) entries_.push_back(std::move(e));
  added_.clear();
}

}  // namespace platform
