#pragma once
// Steps the running routines once per frame, after the updates.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Behaviour;

class RoutineScheduler {
 public:
  // Runs the routine up to its first wait. Returns 0 when it ended straight away.
  RoutineHandle start(Behaviour& owner, Routine routine, std::string name = {});
  void stop(RoutineHandle handle);
  void stop(const Behaviour& owner, const std::string& name);
  void stopAll(const Behaviour& owner);
  bool running(RoutineHandle handle) const;
  size_t count() const;

  // Resumes every routine whose wait is over.
  void step();

  // The routine being resumed right now (children started from it belong to the same owner).
  Behaviour* currentOwner() const { return currentOwner_; }

 private:
  struct Entry {
    int id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    Routine::Handle handle;
    int suspendedFrame = 0;
    int parentId = 0;  // waiting parent, resumed when this one ends
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
  };
  Entry* entry(int id);
  const Entry* entry(int id) const;
  bool ready(Entry& e);
  void resume(Entry& e);
  void finish(Entry& e);
  void kill(Entry& e);
  void compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  int nextId_ = 1;
  Behaviour* currentOwner_ = nullptr;
  bool stepping_ = false;
};

}  // namespace platform
