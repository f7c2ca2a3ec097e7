#pragma once
// The magnetic slime activity ("magnet and slime"). A press on "ClickArea" lands the magnets two
// units above the press point and moves the spike and magnetic layers under it. While the
// button is held, magnets lifted between 1 and 14 units above their landing point draw spikes
// up (weight 3 per unit of lift) with a magnetic hum; lowered or lifted past that, the spikes
// collapse by 4 a frame. From the first press on, the magnetic layer swells by 0.5 a frame while
// the magnets rest where they landed, and shrinks by 5 a frame once they leave.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "shell/ActivityController.h"

class MagnaticSlime : public ActivityController {
 public:
  std::vector<platform::Ref<platform::GameObject>> slimeparts;
  platform::Ref<platform::GameObject> pressingMagnets;
  platform::Ref<platform::GameObject> magnaticLayer;  // swells: blend shape 0
  platform::Ref<platform::GameObject> spikeLayer;     // spikes: blend shape 0
  float value = 0;            // swell weight
  float differenceValue = 0;  // spike weight
  bool ispress = false;
  bool isOutOfRange = false;
  platform::Vec3 pos;  // where the magnets landed

  static void describe(platform::TypeBuilder<MagnaticSlime>& t);
  void start() override;
  void update() override;

 private:
  void press();
  void held();
  void retract();
  void swell();
  static void setWeight(const platform::Ref<platform::GameObject>& layer, float weight);
  static void moveTo(const platform::Ref<platform::GameObject>& object, platform::Vec3 position);
  // Back to local height 0 over 0.5 s, unless already on its way.
  static void settle(const platform::Ref<platform::GameObject>& layer, platform::Tween& tween);

  platform::Tween spikeSettle_;
  platform::Tween swellSettle_;
};
