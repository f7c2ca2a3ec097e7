#include "recipes/RecipeStretch.h"

#include "recipes/RecipeColour.h"
#include "shell/CommonActions.h"
#include "slime_body/SlimeMaterialChoice.h"

using namespace platform;

void RecipeStretch::describe(TypeBuilder<RecipeStretch>& t) {
  t.field("parts", &RecipeStretch::parts)
      .field("colours", &RecipeStretch::colours)
      .op("Home", &RecipeStretch::Home)
      .op("Back", &RecipeStretch::Back);
}

void RecipeStretch::start() {
  const MaterialRef colour = SlimeMaterialChoice::at(colours, RecipeColour::index(), "RecipeStretch.colours");
  for (const Ref<GameObject>& part : parts) SlimeMaterialChoice::apply(part.get(), colour);
}

void RecipeStretch::Home() { CommonActions::HomeWithClick(); }

void RecipeStretch::Back() { CommonActions::BackToRecipeSelection(true); }

REGISTER_TYPE(RecipeStretch);
