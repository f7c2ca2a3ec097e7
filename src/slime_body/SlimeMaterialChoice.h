#pragma once
// The colour the player chose, as slime materials: element clrVal of the magnetic palette (the
// ColorMaterialList on the controller's object) when the colour name is "Magnatic", otherwise
// element clrVal - 1 of the scene's ordinary list. An index outside its list (colour 0 before
// any choice was made) picks the list's first material, with a warning, as everywhere else.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/rendering/Material.h"

class SlimeMaterialChoice {
 public:
  static bool magneticChosen();
  // Element index of a list; out of range, the first element with a warning that names the list.
  static platform::MaterialRef at(const std::vector<platform::MaterialRef>& list, int index, const std::string& what);
  // Element index of the magnetic palette on the object, or null with a warning.
  static platform::MaterialRef magnetic(const platform::GameObject& holder, int index);
  // The usual rule: magnetic[clrVal], or ordinary[clrVal - 1].
  static platform::MaterialRef chosen(const platform::GameObject& holder,
                                      const std::vector<platform::MaterialRef>& ordinary, const std::string& what);
  // Gives the object's renderer (any kind) the material; nothing happens for a null one.
  static void apply(platform::GameObject* object, const platform::MaterialRef& material);
};
