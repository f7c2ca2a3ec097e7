#pragma once
// Base of every game behaviour: the per-frame hooks, pointer and contact callbacks, timed routines
// and delayed invocations by operation name.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}

  // Pointer on this object's collider: press, every frame while held, release (to the pressed object).
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}
  // Release over the same collider that was pressed.
  virtual void onPointerUpAsButton() {}

  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onParticleCollision(GameObject& /*other*/) {}

  bool started() const { return started_; }

  // Routines run until they end, are stopped, the behaviour is destroyed or its object deactivated.
  RoutineHandle startRoutine(Routine routine);
  // A routine registered by name for this type (with an optional argument).
  RoutineHandle startRoutine(const std::string& name, const Arg& arg = {});
  void stopRoutine(RoutineHandle handle);
  void stopRoutine(const std::string& name);
  void stopAllRoutines();

  // Calls the named operation after delay seconds of game time (and then every rate seconds).
  void invoke(const std::string& op, float delay);
  void invokeRepeating(const std::string& op, float delay, float rate);
  void cancelInvoke(const std::string& op);
  void cancelInvoke();
  bool isInvoking(const std::string& op) const;

 private:
  friend class World;
  bool started_ = false;
  bool startQueued_ = false;
  int creationIndex_ = 0;
};

}  // namespace platform
