#include "cream/CreamColour.h"

#include "lab/scene_1.h"
#include "platform/core/GameObject.h"
#include "shell/ColorMaterialList.h"
#include "shell/Session.h"

using namespace platform;

MaterialRef creamColour(const Behaviour& self, const std::vector<MaterialRef>& slimeMat) {
  const std::string who = self.gameObject().name();
  if (scene_1::nameColor == "Magnatic") {
    if (auto* palette = self.getComponent<ColorMaterialList>())
      return ColorMaterialList::pick(palette->MagnaticSlimeColor, paletteIndex(scene_1::clrVal, PaletteBase::FromZero), who);
    return nullptr;
  }
  return ColorMaterialList::pick(slimeMat, paletteIndex(scene_1::clrVal, PaletteBase::FromOne), who);
}
