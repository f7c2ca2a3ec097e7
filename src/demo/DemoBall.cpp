/*
 * Logs at start whether the shine reference points at a direct child of this same object, and logs
 * again when the object is destroyed.
 */
#include "DemoBall.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

using namespace platform;

void DemoBall::describe(TypeBuilder<DemoBall>& t) { t.field("shine", &DemoBall::shine); }

void DemoBall::start() {
  bool own = shine && shine->transform().parent() == &transform();
  Log::info(gameObject().name() + " shine is " + (own ? "its own" : "missing"));
}

void DemoBall::onDestroy() { Log::info(gameObject().name() + " popped"); }

REGISTER_TYPE(DemoBall);
