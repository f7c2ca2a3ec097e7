/*
 * Holds the game clock in one shared state and hands Trace a function that reads it for stamping
 * lines.
 */
#include "platform/time/Time.h"

#include "platform/trace/Trace.h"

namespace platform {

namespace {
Trace::Stamp clockStamp() { return {Time::frameCount(), Time::time()}; }
// The comma expression runs setClock during static initialisation; the bool exists only to hold
// it.
[[maybe_unused]] const bool kTraceClockSet = (Trace::setClock(&clockStamp), true);
}  // namespace

TimeState& Time::state() {
  static TimeState s;
  return s;
}

void Time::setTimeScale(float scale) {
  if (!(scale >= 0)) scale = 0;  // also catches NaN
  if (state().timeScale == scale) return;
  state().timeScale = scale;
  Trace::emit("timescale", {{"value", scale}});
}

// Also returns the time scale to 1, without a trace line.
void Time::reset() { state() = TimeState{}; }

}  // namespace platform
