#pragma once
// Delayed and repeating calls of a behaviour's operations by name, on game time.

#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Behaviour;
class Component;

class Invoker {
 public:
  void invoke(Behaviour& owner, const std::string& op, float delay, float rate);
  void cancel(const Behaviour& owner, const std::string& op);
  void cancelAll(const Behaviour& owner);
  bool isInvoking(const Behaviour& owner, const std::string& op) const;
  void step();

 private:
  struct Entry {
    Ref<Component> owner;
    const Behaviour* ownerKey = nullptr;
    std::string op;
    double deadline = 0;
    float rate = -1;  // negative: once
    bool dead = false;
  };
  std::vector<Entry> entries_;
  std::vector<Entry> added_;  // started while stepping
  bool stepping_ = false;
};

}  // namespace platform
