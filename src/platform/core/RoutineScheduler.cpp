/*
 * Owns the coroutine frames of running routines and decides when each continues. start() runs a
 * routine to its first wait, and step() later resumes those whose wait, left in the promise by the
 * awaiter, is over. A routine that ends or is stopped is destroyed and marked dead at once, but
 * its entry stays in the list until compact() runs at the end of a step.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/time/Time.h"

namespace platform {

// Takes the coroutine frame over from the Routine, so finish() must destroy it. An empty routine
// gives id 0.
RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine, std::string name) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = &owner;
  e->name = std::move(name);
  e->handle = h;
  // Entries sit behind unique_ptr, so this reference survives when the routine starts others and
  // the vector grows.
  Entry& ref = *e;
  entries_.push_back(std::move(e));
  resume(ref);
  if (ref.dead) return {};
  return {ref.id};
}

RoutineScheduler::Entry* RoutineScheduler::entry(int id) {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::entry(int id) const {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

bool RoutineScheduler::running(RoutineHandle handle) const {
  const Entry* e = entry(handle.id);
  // A dead entry can still be found until compact() runs.
  return e && !e->dead;
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (Entry* e = entry(handle.id)) kill(*e);
}

void RoutineScheduler::stop(const Behaviour& owner, const std::string& name) {
  for (auto& e : entries_)
    if (!e->dead && e->owner == &owner && e->name == name) kill(*e);
}

// Also reaches awaited children, which are started under the same owner.
void RoutineScheduler::stopAll(const Behaviour& owner) {
  for (auto& e : entries_)
    if (!e->dead && e->owner == &owner) kill(*e);
}

bool RoutineScheduler::ready(Entry& e) {
  const WaitRequest& w = e.handle.promise().wait;
  const TimeState& t = Time::state();
  // Lets a timed or conditional wait end only in a later frame, so seconds(0) still gives up the
  // current one.
  bool laterFrame = t.frameCount > e.suspendedFrame;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::Frame: return laterFrame;
    case WaitKind::GameTime: return laterFrame && t.time + kTimeEpsilon >= w.deadline;
    case WaitKind::RealTime: return laterFrame && t.realtime + kTimeEpsilon >= w.deadline;
    case WaitKind::Condition: return laterFrame && (!w.condition || w.condition());
    case WaitKind::Child: {
      const Entry* child = entry(w.childId);
      // A missing entry means the child has ended and was compacted away.
      return !child || child->dead;
    }
  }
  return laterFrame;
}

void RoutineScheduler::resume(Entry& e) {
  e.running = true;
  // Saved and restored because a routine may start another while it runs.
  Behaviour* previous = std::exchange(currentOwner_, e.owner);
  // Cleared first, since the awaiter fills in the next wait during resume().
  e.handle.promise().wait = {};
  e.handle.resume();
  currentOwner_ = previous;
  e.running = false;
  e.suspendedFrame = Time::frameCount();
  if (e.handle.done() || e.stopRequested) finish(e);
}

void RoutineScheduler::finish(Entry& e) {
  e.handle.destroy();
  e.handle = {};
  e.dead = true;
}

// A coroutine may be destroyed only while suspended, so a running one is merely flagged and
// resume() finishes it.
void RoutineScheduler::kill(Entry& e) {
  if (e.dead) return;
  if (e.running) {
    e.stopRequested = true;  // destroyed once it has suspended
    return;
  }
  finish(e);
}

void RoutineScheduler::step() {
  stepping_ = true;
  // Uses an index and rereads the size because resumed routines may append entries.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.dead && !e.running && ready(e)) resume(e);
  }
  stepping_ = false;
  compact();
}

void RoutineScheduler::compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->dead && !e->running; }),
                 entries_.end());
}

}  // namespace platform
