#pragma once
// The controller of an activity scene whose own play is still to come: it shows the slime in the
// chosen colour and leads on with Home and Back like the rest of the game.

#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"
#include "shell/ActivityController.h"

class SimpleActivity : public ActivityController {
 public:
  ColourFrom colourFrom = ColourFrom::Recipe;
  std::vector<platform::MaterialRef> colours;  // empty: the shared slime palette

  static void describe(platform::TypeBuilder<SimpleActivity>& t);
  void start() override;
};
