#pragma once
// Scene wiring for a press: when the pointer goes down on this object's collider, the named
// operation is sent to the receiver object, as a bound button would (with an optional string
// argument, e.g. the name of the object to hand over).
//
//   {"type": "PointerDownTrigger", "receiver": "@drag", "operation": "Alternate", "argument": "Magnets"}

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

class PointerDownTrigger : public Behaviour {
 public:
  Ref<GameObject> receiver;
  std::string operation;
  std::string argument;  // empty: the operation is sent without one

  static void describe(TypeBuilder<PointerDownTrigger>& t);
  void onPointerDown() override;
};

}  // namespace platform
