#pragma once
// The stretch at the end of the press recipe ("SMScene10Stratch"): the stretch activity's own
// behaviours, with the slime in the colour made in the recipes and Home and Back of the recipes.

#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/rendering/Material.h"
#include "shell/ActivityController.h"

class RecipeStretch : public ActivityController {
 public:
  std::vector<platform::Ref<platform::GameObject>> parts;  // every piece of the slime
  std::vector<platform::MaterialRef> colours;              // by colour number − 1

  RecipeStretch() { backScene = "SlimeSelection"; }
  static void describe(platform::TypeBuilder<RecipeStretch>& t);
  void start() override;
};
