/*
 * Stores the tweens and moves them on once a frame. New records go to added_, and animate merges
 * them into records_, steps those that are due and then drops the dead ones. Handles name a slot
 * and a generation, and the slot says in which list and at which index the record now lies, so
 * records can move without breaking handles. Ending a tween only marks its record; removeDead
 * later frees the storage and the slot.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

// Durations and delays come as floats: 0.8f is a hair above 0.8, and a tween of 0.8 s should still
// end in the frame whose time reaches 0.8. So a time counts as reached within a float's rounding.
double slack(double seconds) { return 1e-9 + seconds * 1.2e-7; }

}  // namespace

TweenSystem::TweenSystem(World&) : lastTime_(Time::time()), lastUnscaledTime_(Time::unscaledTime()) {}

TweenSystem::~TweenSystem() = default;

// --- handles ---------------------------------------------------------------------------------

TweenSystem::Handle TweenSystem::add(TweenRecord record) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.used = true;
  s.inAdded = true;
  s.index = static_cast<uint32_t>(added_.size());
  record.slot = slot;
  record.bornFrame = Time::frameCount();
  added_.push_back(std::move(record));
  return {slot, s.generation};
}

TweenRecord* TweenSystem::find(Handle h) {
  if (h.slot >= slots_.size()) return nullptr;
  Slot& s = slots_[h.slot];
  // A slot is reused, so the generation tells an old handle from the tween that has the slot now.
  if (!s.used || s.generation != h.generation) return nullptr;
  TweenRecord& r = s.inAdded ? added_[s.index] : records_[s.index];
  return r.state == TweenState::Dead ? nullptr : &r;
}

const TweenRecord* TweenSystem::find(Handle h) const { return const_cast<TweenSystem*>(this)->find(h); }

// --- control ---------------------------------------------------------------------------------

void TweenSystem::pause(Handle h) {
  if (TweenRecord* r = find(h)) r->paused = true;
}

void TweenSystem::resume(Handle h) {
  if (TweenRecord* r = find(h)) r->paused = false;
}

void TweenSystem::restart(Handle h) {
  TweenRecord* r = find(h);
  if (!r) return;
  // Puts the value back to its start at once. begun stays true, so the start values first read are
  // used again, while elapsed at 0 makes the delay run again.
  if (r->begun && !r->owner.expired()) r->track->apply(0, 0);
  r->elapsed = 0;
  r->paused = false;
  r->state = TweenState::Running;
}

void TweenSystem::complete(Handle h) {
  TweenRecord* r = find(h);
  if (!r || r->state != TweenState::Running) return;
  if (r->owner.expired()) {
    retire(*r);
    return;
  }
  // Completed during its delay: start values must be read first, since the end may depend on them,
  // as a relative one does.
  if (!r->begun) {
    r->track->begin(r->relative);
    r->begun = true;
  }
  applyEnd(*r);
  finish(*r);
}

void TweenSystem::kill(Handle h) {
  if (TweenRecord* r = find(h)) retire(*r);
}

template <class F>
int TweenSystem::forEachOf(const void* target, TweenChannel channel, F&& fn) {
  int n = 0;
  for (auto* list : {&records_, &added_})
    for (size_t i = 0; i < list->size(); ++i) {
      TweenRecord& r = (*list)[i];
      if (r.target != target || r.channel != channel || r.state == TweenState::Dead) continue;
      fn(r);
      ++n;
    }
  return n;
}

int TweenSystem::pauseAll(const void* target, TweenChannel channel) {
  return forEachOf(target, channel, [](TweenRecord& r) { r.paused = true; });
}

int TweenSystem::resumeAll(const void* target, TweenChannel channel) {
  return forEachOf(target, channel, [](TweenRecord& r) { r.paused = false; });
}

int TweenSystem::killAll(const void* target, TweenChannel channel, bool complete) {
  // Completions may make or kill tweens; collect first, then end each one by its handle.
  std::vector<Handle> handles;
  forEachOf(target, channel, [&](TweenRecord& r) { handles.push_back({r.slot, slots_[r.slot].generation}); });
  for (Handle h : handles) {
    // Completing already retires a tween that is not kept, and then the kill finds nothing. The
    // kill is there for kept ones.
    if (complete) this->complete(h);
    kill(h);
  }
  return static_cast<int>(handles.size());
}

// Paused tweens count, finished ones that are kept do not.
int TweenSystem::countOf(const void* target, TweenChannel channel) const {
  int n = 0;
  for (auto* list : {&records_, &added_})
    for (const TweenRecord& r : *list)
      if (r.target == target && r.channel == channel && r.state == TweenState::Running && !r.owner.expired()) ++n;
  return n;
}

size_t TweenSystem::runningCount() const {
  size_t n = 0;
  for (auto* list : {&records_, &added_})
    for (const TweenRecord& r : *list)
      if (r.state == TweenState::Running && !r.owner.expired()) ++n;
  return n;
}

// --- the frame -------------------------------------------------------------------------------

void TweenSystem::applyAt(TweenRecord& r, double played) {
  double d = r.duration;
  // Needs a duration above 0, which step has made sure of. For duration 2 and played 2.5, passes
  // is 1 and tau 0.25: Yoyo eases 0.75 on the way back, Incremental eases 0.25 in cycle 1.
  double passes = std::floor(played / d);
  int cycle = static_cast<int>(std::min(passes, 2147483647.0));
  float tau = static_cast<float>((played - passes * d) / d);
  switch (r.loopMode) {
    case LoopMode::Restart: r.track->apply(r.ease(tau), 0); break;
    case LoopMode::Yoyo: r.track->apply(r.ease(cycle % 2 == 0 ? tau : 1 - tau), 0); break;
    case LoopMode::Incremental: r.track->apply(r.ease(tau), cycle); break;
  }
}

// Uses the exact 1 or 0 instead of the ease. Yoyo ends where it began after an even number of
// passes: 4 loops give last 3, which is odd, so 0.
void TweenSystem::applyEnd(TweenRecord& r) {
  int last = std::max(r.loops, 1) - 1;
  switch (r.loopMode) {
    case LoopMode::Restart: r.track->apply(1, 0); break;
    case LoopMode::Yoyo: r.track->apply(last % 2 == 0 ? 1.0f : 0.0f, 0); break;
    case LoopMode::Incremental: r.track->apply(1, last); break;
  }
}

// The guard keeps deadCount_ from counting one record twice.
void TweenSystem::retire(TweenRecord& r) {
  if (r.state == TweenState::Dead) return;
  r.state = TweenState::Dead;
  ++deadCount_;
}

void TweenSystem::finish(TweenRecord& r) {
  // Marked first: the completion may restart or kill this very tween.
  if (r.keepAfterComplete)
    r.state = TweenState::Finished;
  else
    retire(r);
  if (r.onComplete) r.onComplete();
}

void TweenSystem::step(TweenRecord& r, double dt) {
  r.elapsed += dt;
  if (r.elapsed + slack(r.delay) < r.delay) return;
  if (!r.begun) {
    r.track->begin(r.relative);
    r.begun = true;
  }
  // The delay test lets elapsed fall a hair short, so the difference could be slightly negative.
  double played = std::max(0.0, r.elapsed - r.delay);
  bool forever = r.loops == kLoopForever;
  double total = static_cast<double>(r.duration) * std::max(r.loops, 1);
  // A duration of 0 ends at once, even with endless loops, which keeps applyAt from dividing by 0.
  // With a delay of 0.5, a duration of 2 and 3 loops the end is at 6.5 seconds.
  if (r.duration <= 0 || (!forever && r.elapsed + slack(r.delay + total) >= r.delay + total)) {
    applyEnd(r);
    finish(r);
    return;
  }
  applyAt(r, played);
}

void TweenSystem::mergeAdded() {
  if (added_.empty()) return;
  for (TweenRecord& r : added_) {
    Slot& s = slots_[r.slot];
    s.inAdded = false;
    s.index = static_cast<uint32_t>(records_.size());
    records_.push_back(std::move(r));
  }
  added_.clear();
}

void TweenSystem::removeDead() {
  if (deadCount_ == 0) return;
  size_t w = 0;
  for (size_t i = 0; i < records_.size(); ++i) {
    TweenRecord& r = records_[i];
    if (r.state == TweenState::Dead) {
      Slot& s = slots_[r.slot];
      s.used = false;
      // Makes the handles still held for this slot fail in find; 0 is skipped when the counter
      // wraps.
      if (++s.generation == 0) s.generation = 1;
      freeSlots_.push_back(r.slot);
      continue;
    }
    // Closes the gaps in order, and each moved record's slot has to learn its new index.
    if (w != i) {
      records_[w] = std::move(r);
      slots_[records_[w].slot].index = static_cast<uint32_t>(w);
    }
    ++w;
  }
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(w), records_.end());
  // Tweens killed before they were ever stepped are still waiting in added_.
  deadCount_ = 0;
  for (const TweenRecord& r : added_)
    if (r.state == TweenState::Dead) ++deadCount_;
}

void TweenSystem::animate() {
  double now = Time::time(), nowUnscaled = Time::unscaledTime();
  // Held at 0 or above, so a clock that is set back does not run tweens backwards.
  double dt = std::max(0.0, now - lastTime_);
  double dtUnscaled = std::max(0.0, nowUnscaled - lastUnscaledTime_);
  lastTime_ = now;
  lastUnscaledTime_ = nowUnscaled;
  int frame = Time::frameCount();

  mergeAdded();
  // Completions add to added_, never to records_, so the list stays put while it is walked.
  for (size_t i = 0; i < records_.size(); ++i) {
    TweenRecord& r = records_[i];
    if (r.state == TweenState::Dead) continue;
    if (r.owner.expired()) {
      retire(r);
      continue;
    }
    // Paused tweens skip the step, so time spent paused is not added to elapsed.
    if (r.state != TweenState::Running || r.paused || r.bornFrame == frame) continue;
    step(r, r.unscaled ? dtUnscaled : dt);
  }
  removeDead();
}

// Before the animators: both run in frame step 7, tweens first.
REGISTER_SYSTEM(TweenSystem);

}  // namespace platform
