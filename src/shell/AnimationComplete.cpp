/*
 * Complete, called by name from an animation event, sends MethodName to Receiver; both come from
 * scene data, and a missing receiver only logs a warning.
 */
#include "AnimationComplete.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

using namespace platform;

void AnimationComplete::describe(TypeBuilder<AnimationComplete>& t) {
  t.field("Receiver", &AnimationComplete::Receiver).field("MethodName", &AnimationComplete::MethodName).op("Complete", &AnimationComplete::Complete);
}

void AnimationComplete::Complete() {
  if (GameObject* r = Receiver.get()) r->sendMessage(MethodName);
  else Log::warning("AnimationComplete: no receiver for " + MethodName);
}

REGISTER_TYPE(AnimationComplete);
