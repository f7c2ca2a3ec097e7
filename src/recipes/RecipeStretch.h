#pragma once
// The stretch at the end of the press recipe (SceneNames::kRecipeStretch): the stretch activity's own
// behaviours, with the slime in the colour made in the recipes and Home and Back of the recipes.

#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"
#include "shell/ActivityController.h"
#include "shell/SceneNames.h"

class RecipeStretch : public ActivityController {
 public:
  std::vector<platform::Ref<platform::GameObject>> parts;  // every piece of the slime
  std::vector<platform::MaterialRef> colours;              // by colour number − 1

  RecipeStretch() { backScene = SceneNames::kRecipeSelection; }
  static void describe(platform::TypeBuilder<RecipeStretch>& t);
  void start() override;
};
