#pragma once
// The squash activity: the slime has press zones, box colliders named "1", "2", ...; holding a
// press on zone n dents the slime with blend shape n - 1 at full weight and lets it relax over
// about two seconds, the zone's collider off meanwhile so a held press cannot start it again.
// Every held frame whose ray hits anything plays a short squish and a light haptic pulse.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

class scale_down_Vantis : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> slime;  // its skinned mesh has one blend shape per zone

  static void describe(platform::TypeBuilder<scale_down_Vantis>& t);
  void update() override;

  // The squash of one zone: to full weight at once, hold 0.5 s, back down to 1 in steps of
  // 0.02 s, wait 0.1 s, and the zone can be pressed again.
  platform::Routine change_shape(int shape, platform::Ref<platform::GameObject> zone);

  // The zone number a press zone's name gives (a whole number from 1), or 0 for none.
  static int zoneNumber(const std::string& name);

 private:
  void setWeight(int shape, float weight) const;
};
