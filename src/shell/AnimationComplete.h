#pragma once
// Relays an animation event as a named message to a receiver.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class AnimationComplete : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> Receiver;
  std::string MethodName;

  static void describe(platform::TypeBuilder<AnimationComplete>& t);
  void Complete();
};
