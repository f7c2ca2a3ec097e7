#pragma once
// The magnetic slime palette of a scene, and the one safe way to pick from a material list.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/Material.h"

class ColorMaterialList : public platform::Behaviour {
 public:
  std::vector<platform::MaterialRef> MagnaticSlimeColor;

  static void describe(platform::TypeBuilder<ColorMaterialList>& t);

  // The element at index; out of range (a colour number never chosen, a short list): a warning
  // naming who asked, and the first element (null for an empty list).
  static platform::MaterialRef pick(const std::vector<platform::MaterialRef>& list, int index, const std::string& who);
  // Gives the object's renderer the material, when both exist.
  static void apply(platform::GameObject* object, const platform::MaterialRef& material);
};
