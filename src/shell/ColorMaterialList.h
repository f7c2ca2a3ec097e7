#pragma once
// The magnetic slime palette of a scene: sits on the controller's object in the scenes that can
// show magnetic slime, and is chosen when the colour name is "Magnatic".

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rendering/Material.h"

class ColorMaterialList : public platform::Component {
 public:
  std::vector<platform::MaterialRef> MagnaticSlimeColor;

  static void describe(platform::TypeBuilder<ColorMaterialList>& t);
};
