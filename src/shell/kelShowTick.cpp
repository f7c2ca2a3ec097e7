/*
 * Carries this object's enabled state over to the tick: enabling shows it, disabling hides it, and
 * a missing tick is ignored.
 */
#include "kelShowTick.h"

#include "platform/core/GameObject.h"

using namespace platform;

void kelShowTick::describe(TypeBuilder<kelShowTick>& t) { t.field("tick", &kelShowTick::tick); }

void kelShowTick::onEnable() {
  if (GameObject* t = tick.get()) t->setActive(true);
}

void kelShowTick::onDisable() {
  if (GameObject* t = tick.get()) t->setActive(false);  // only if it still exists
}

REGISTER_TYPE(kelShowTick);
