/*
 * Maps the chosen colour, held in scene_1's nameColor and clrVal, to a material. chosen() decides
 * on the list and the index, and both branches reach at(), which leaves the picking to
 * ColorMaterialList.
 */
#include "slime_body/SlimeMaterialChoice.h"

#include "lab/scene_1.h"
#include "platform/log/Log.h"
#include "shell/ColorMaterialList.h"

using platform::MaterialRef;

// An exact comparison: the spelling here must match the stored colour name, or the ordinary list
// is used.
bool SlimeMaterialChoice::magneticChosen() { return scene_1::nameColor == "Magnatic"; }

MaterialRef SlimeMaterialChoice::at(const std::vector<MaterialRef>& list, int index, const std::string& what) {
  return ColorMaterialList::pick(list, index, what);
}

MaterialRef SlimeMaterialChoice::magnetic(const platform::GameObject& holder, int index) {
  const ColorMaterialList* palette = holder.getComponent<ColorMaterialList>();
  if (!palette) {
    platform::Log::warning("\"" + holder.name() + "\" has no ColorMaterialList; the slime keeps its colour");
    return nullptr;
  }
  return at(palette->MagnaticSlimeColor, index, "MagnaticSlimeColor of \"" + holder.name() + "\"");
}

MaterialRef SlimeMaterialChoice::chosen(const platform::GameObject& holder, const std::vector<MaterialRef>& ordinary,
                                        const std::string& what) {
  // The two lists count differently: clrVal 3 gives element 3 of the magnetic palette but element
  // 2 of the ordinary list.
  if (magneticChosen()) return magnetic(holder, scene_1::clrVal);
  return at(ordinary, scene_1::clrVal - 1, what);
}

void SlimeMaterialChoice::apply(platform::GameObject* object, const MaterialRef& material) {
  ColorMaterialList::apply(object, material);
}
