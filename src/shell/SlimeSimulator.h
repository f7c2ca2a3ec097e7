#pragma once
// The slime simulator scene: the slime in the colour chosen in the first recipe, no banner.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"

class SlimeSimulator : public platform::Behaviour {
 public:
  std::vector<platform::MaterialRef> sprites;  // indexed by the colour number − 1
  platform::Ref<platform::GameObject> slimeSurface;

  static void describe(platform::TypeBuilder<SlimeSimulator>& t);
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void BackButton();
  void Home();
};
