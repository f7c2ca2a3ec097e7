/*
 * Picks the material for the colour chosen in scene_1 and derives from it the two tones cream is
 * drawn in. creamColour only chooses from existing lists, while creamTone and creamRingTone share
 * one cache that lasts as long as the program. A null colour gives a null tone.
 */
#include "cream/CreamColour.h"

#include <map>
#include <memory>

#include "lab/scene_1.h"
#include "platform/core/GameObject.h"
#include "shell/ColorMaterialList.h"
#include "shell/Session.h"

using namespace platform;

MaterialRef creamColour(const Behaviour& self, const std::vector<MaterialRef>& slimeMat) {
  const std::string who = self.gameObject().name();
  if (scene_1::nameColor == "Magnatic") {
    // Without a palette on the object the result is null; slimeMat is not used as a fallback.
    if (auto* palette = self.getComponent<ColorMaterialList>())
      return ColorMaterialList::pick(palette->MagnaticSlimeColor, paletteIndex(scene_1::clrVal, PaletteBase::FromZero), who);
    return nullptr;
  }
  return ColorMaterialList::pick(slimeMat, paletteIndex(scene_1::clrVal, PaletteBase::FromOne), who);
}

namespace {

// Derived materials keep the colour's name with a suffix, so the trace still tells the colour.
MaterialRef derivedCreamMaterial(const MaterialRef& colour, const char* suffix, void (*shape)(Material&)) {
  if (!colour) return nullptr;
  static std::map<std::string, MaterialRef> made;
  const std::string name = colour->name + suffix;
  // The name alone is the key, so the first material seen under a name sets the tone for later
  // ones of that name.
  MaterialRef& slot = made[name];
  if (!slot) {
    // The tone is shaped on a copy, since the colour itself is shared with whatever else wears it.
    auto m = std::make_shared<Material>(*colour);
    m->name = name;
    shape(*m);
    slot = std::move(m);
  }
  return slot;
}

void shapeAsCream(Material& m) {
  // A channel at 0.4 moves 35% of the way to 1 and becomes 0.61.
  m.color = lerp(m.color, Color::white(), 0.35f).withAlpha(1);
  m.shading = Shading::Lit;
  m.transparent = false;
  m.translucency = 0;
  m.gloss = 0.95f;
  m.rim = 0.9f;
}

void shapeAsCreamRing(Material& m) {
  // The same 0.4 channel drops by 30% here, to 0.28.
  m.color = lerp(m.color, Color::black(), 0.3f).withAlpha(1);
  m.shading = Shading::Lit;
  m.transparent = false;
  m.translucency = 0;
  m.gloss = 0.8f;
  m.rim = 0.3f;
}

}  // namespace

MaterialRef creamTone(const MaterialRef& colour) { return derivedCreamMaterial(colour, " cream", shapeAsCream); }
MaterialRef creamRingTone(const MaterialRef& colour) { return derivedCreamMaterial(colour, " cream ring", shapeAsCreamRing); }
