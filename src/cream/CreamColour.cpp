#include "cream/CreamColour.h"

#include "lab/scene_1.h"
#include "platform/core/GameObject.h"
#include "shell/ColorMaterialList.h"

using namespace platform;

MaterialRef creamColour(const Behaviour& self, const std::vector<MaterialRef>& slimeMat) {
  const std::string who = self.gameObject().name();
  if (scene_1::nameColor == "Magnatic") {
    if (auto* palette = self.getComponent<ColorMaterialList>())
      return ColorMaterialList::pick(palette->MagnaticSlimeColor, scene_1::clrVal, who);
    return nullptr;
  }
  return ColorMaterialList::pick(slimeMat, scene_1::clrVal - 1, who);
}
