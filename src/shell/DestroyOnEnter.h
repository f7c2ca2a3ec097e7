#pragma once
// A trigger zone that deletes whatever enters it. Scene data names it ExtraDestroy or dest_obj.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class DestroyOnEnter : public platform::Behaviour {
 public:
  static void describe(platform::TypeBuilder<DestroyOnEnter>&) {}
  void onTriggerEnter(platform::Collider& other) override;
};
