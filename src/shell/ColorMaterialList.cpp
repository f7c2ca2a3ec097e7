/*
 * Holds a palette as scene data and offers two static helpers, pick and apply, that work on
 * whatever list or object they are given.
 */
#include "ColorMaterialList.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/Renderer.h"
#include "platform/log/Log.h"

using namespace platform;

void ColorMaterialList::describe(TypeBuilder<ColorMaterialList>& t) {
  t.field("MagnaticSlimeColor", &ColorMaterialList::MagnaticSlimeColor);
}

MaterialRef ColorMaterialList::pick(const std::vector<MaterialRef>& list, int index, const std::string& who) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<size_t>(index)];
  Log::warning(who + ": colour " + std::to_string(index) + " is outside its " + std::to_string(list.size()) +
               " materials; using the first");
  return list.empty() ? nullptr : list.front();
}

void ColorMaterialList::apply(GameObject* object, const MaterialRef& material) {
  if (!object || !material) return;
  // Replaces the renderer's shared material reference rather than editing the material itself.
  if (auto* r = object->getComponent<Renderer>()) r->setSharedMaterial(material);
}

REGISTER_TYPE(ColorMaterialList);
