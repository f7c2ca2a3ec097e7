/*
 * Turns a press on this object into a message to another one, with target, operation and argument
 * taken from the fields that describe exposes to scene data.
 */
#include "platform/pointer/PointerDownTrigger.h"

#include "platform/log/Log.h"

namespace platform {

void PointerDownTrigger::describe(TypeBuilder<PointerDownTrigger>& t) {
  t.field("receiver", &PointerDownTrigger::receiver)
      .field("operation", &PointerDownTrigger::operation)
      .field("argument", &PointerDownTrigger::argument);
}

void PointerDownTrigger::onPointerDown() {
  GameObject* target = receiver.get();
  // A null receiver or empty operation is logged and the press dropped.
  if (!target || operation.empty()) {
    Log::warning("PointerDownTrigger on \"" + gameObject().name() + "\" has no receiver or operation");
    return;
  }
  if (argument.empty())
    target->sendMessage(operation);
  else
    target->sendMessage(operation, Arg{argument});
}

REGISTER_TYPE(PointerDownTrigger);

}  // namespace platform
