#include "platform/core/Routine.h"

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
  // Game code does not throw; if it does, the routine ends and the game goes on.
  Log::error("a routine ended with an exception");
}

bool Routine::await_suspend(Handle parent) {
  RoutineScheduler& s = World::current().routines();
  Behaviour* owner = s.currentOwner();
  if (!owner) return false;
  RoutineHandle child = s.start(*owner, std::move(*this));
  if (!child) return false;  // ended without waiting: go straight on
  parent.promise().wait = WaitRequest{WaitKind::Child, 0, {}, child.id};
  return true;
}

WaitAwaiter seconds(float s) { return {WaitRequest{WaitKind::GameTime, Time::time() + s, {}, 0}}; }
WaitAwaiter realSeconds(float s) { return {WaitRequest{WaitKind::RealTime, Time::realtimeSinceStartup() + s, {}, 0}}; }
WaitAwaiter nextFrame() { return {WaitRequest{WaitKind::Frame, 0, {}, 0}}; }
WaitAwaiter until(std::function<bool()> condition) {
  return {WaitRequest{WaitKind::Condition, 0, std::move(condition), 0}};
}

}  // namespace platform
