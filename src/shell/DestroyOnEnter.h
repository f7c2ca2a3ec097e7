#pragma once
// A trigger zone that deletes whatever enters it; ExtraDestroy and dest_obj are this zone.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class DestroyOnEnter : public platform::Behaviour {
 public:
  static void describe(platform::TypeBuilder<DestroyOnEnter>&) {}
  void onTriggerEnter(platform::Collider& other) override;
};
