#include "shell/ColorMaterialList.h"

void ColorMaterialList::describe(platform::TypeBuilder<ColorMaterialList>& t) {
  t.field("MagnaticSlimeColor", &ColorMaterialList::MagnaticSlimeColor);
}

REGISTER_TYPE(ColorMaterialList);
