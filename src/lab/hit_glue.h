#pragma once
// The scissors of a piping bag (or of the activator glove): touching the bag snaps them onto it,
// snips, drops the cut tip, tilts the bag into pouring position and shows its drag handle.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

class hit_glue : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> glueBtn;  // the bag's drag handle, shown when the cut is done

  static void describe(platform::TypeBuilder<hit_glue>& t);
  void onTriggerEnter(platform::Collider& other) override;

  platform::Routine play_anim();
  platform::Routine play_anim2();
  platform::Routine play_anim3();
  platform::Routine play_anim4();

  struct Cut;

 private:
  platform::Routine cutting(const Cut& cut);
};
