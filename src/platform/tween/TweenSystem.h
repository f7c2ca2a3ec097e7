#pragma once
// Steps every tween once a frame (frame step 7), in creation order, so of two tweens on the same
// value the later one wins. A tween counts game time (or real time when unscaled) from the frame
// after the one that made it, so it ends in the first frame whose time has reached its start plus
// delay plus duration, exactly like a routine's wait.

#include <cstdint>
#include <vector>

#include "platform/core/System.h"
#include "platform/tween/TweenRecord.h"

namespace platform {

class TweenSystem : public System {
 public:
  struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a tween
  };

  explicit TweenSystem(World& world);
  ~TweenSystem() override;

  void animate() override;

  Handle add(TweenRecord record);
  // Null once the tween is dead.
  TweenRecord* find(Handle handle);
  const TweenRecord* find(Handle handle) const;

  void pause(Handle handle);
  void resume(Handle handle);
  // Back to the start values and played again from the beginning of the delay.
  void restart(Handle handle);
  // Jumps to the end value and runs the completion.
  void complete(Handle handle);
  // Ends without completion.
  void kill(Handle handle);

  // Every tween of a target on a channel; each returns how many it touched.
  int pauseAll(const void* target, TweenChannel channel);
  int resumeAll(const void* target, TweenChannel channel);
  int killAll(const void* target, TweenChannel channel, bool complete);
  // Running tweens of the target (paused ones included, finished ones not).
  int countOf(const void* target, TweenChannel channel) const;
  // Every running tween.
  size_t runningCount() const;

 private:
  template <class F>
  int forEachOf(const void* target, TweenChannel channel, F&& fn);
  void step(TweenRecord& r, double dt);
  void applyAt(TweenRecord& r, double playedTime);
  void applyEnd(TweenRecord& r);
  void finish(TweenRecord& r);
  void retire(TweenRecord& r);
  void mergeAdded();
  void removeDead();

  std::vector<TweenRecord> records_;
  std::vector<TweenRecord> added_;  // made since the last step; merged at the next one
  struct Slot {
    uint32_t generation = 1;
    uint32_t index = 0;
    bool inAdded = false;
    bool used = false;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  double lastTime_ = 0;
  double lastUnscaledTime_ = 0;
  size_t deadCount_ = 0;
};

}  // namespace platform
