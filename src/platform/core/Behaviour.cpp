/*
 * Gives behaviours their timed work by passing each request to the world's routine runner or
 * invoker, with the behaviour itself as the owner. Starting a routine by name first goes through
 * the type's registered operations and coerceArg().
 */
#include "platform/core/Behaviour.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

RoutineHandle Behaviour::startRoutine(Routine routine) {
  // An inactive object runs no routines (they would be stopped straight away anyway).
  return startRoutineOn(*this, std::move(routine), {});
}

// An unknown name, an operation that isn't a routine or an argument that doesn't fit is logged and
// gives an empty handle. An int is accepted where the routine takes a float.
RoutineHandle Behaviour::startRoutine(const std::string& name, const Arg& arg) {
  const OpInfo* info = type().op(name);
  if (!info || !info->isRoutine) {
    Log::error("Coroutine '" + name + "' couldn't be started: " + typeName() + " has no routine of that name");
    return {};
  }
  std::optional<Arg> a = coerceArg(info->argKind, arg);
  if (!a) {
    Log::error("Coroutine '" + name + "' takes a " + std::string(argKindName(info->argKind)) + " argument");
    return {};
  }
  // The name goes along so that the routine can be stopped by it.
  return startRoutineOn(*this, info->makeRoutine(*this, *a), name);
}

void Behaviour::stopRoutine(RoutineHandle handle) { gameObject().world().routines().stop(handle); }
void Behaviour::stopRoutine(const std::string& name) { gameObject().world().routines().stop(*this, name); }
void Behaviour::stopAllRoutines() { gameObject().world().routines().stopAll(*this); }

// The rate of -1 asks for a single call; invokeRepeating() passes a real interval in its place.
void Behaviour::invoke(const std::string& op, float delay) { gameObject().world().invoker().invoke(*this, op, delay, -1); }
void Behaviour::invokeRepeating(const std::string& op, float delay, float rate) {
  gameObject().world().invoker().invoke(*this, op, delay, rate);
}
void Behaviour::cancelInvoke(const std::string& op) { gameObject().world().invoker().cancel(*this, op); }
void Behaviour::cancelInvoke() { gameObject().world().invoker().cancelAll(*this); }
bool Behaviour::isInvoking(const std::string& op) const { return gameObject().world().invoker().isInvoking(*this, op); }

}  // namespace platform
