#pragma once
// The controller of an activity scene whose own play is still to come: it shows the slime in the
// chosen colour and leads on with Home and Back like the rest of the game.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rendering/Material.h"

class SimpleActivity : public platform::Behaviour {
 public:
  enum class ColourFrom { Recipe, Lab };

  platform::Ref<platform::GameObject> slime;
  ColourFrom colourFrom = ColourFrom::Recipe;
  std::vector<platform::MaterialRef> colours;  // empty: the shared slime palette
  std::string backScene;                       // empty: back as from a lab activity

  static void describe(platform::TypeBuilder<SimpleActivity>& t);
  void start() override;
  void Home();
  void Back();
};
