/*
 * Picks one material by the recipe colour when the scene starts and paints each listed slime part
 * with it, so that the pieces match.
 */
#include "recipes/RecipeStretch.h"


using namespace platform;

void RecipeStretch::describe(TypeBuilder<RecipeStretch>& t) {
  t.field("parts", &RecipeStretch::parts)
      .field("colours", &RecipeStretch::colours)
      .op("Home", &ActivityController::Home)
      .op("Back", &ActivityController::Back);
}

void RecipeStretch::start() {
  const MaterialRef colour = ordinaryMaterial(colours, "RecipeStretch.colours", ColourFrom::Recipe);
  for (const Ref<GameObject>& part : parts) paint(part.get(), colour);
}

REGISTER_TYPE(RecipeStretch);
