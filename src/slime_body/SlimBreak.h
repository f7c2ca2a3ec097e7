#pragma once
// A broken piece of slime that fades away: after 2 s its sprite fades to clear white over 2 s,
// and then the object is gone.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class SlimBreak : public platform::Behaviour {
 public:
  static void describe(platform::TypeBuilder<SlimBreak>& t);
  void start() override;
};
