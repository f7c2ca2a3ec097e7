/*
 * Registers the probe type and connects its fields to the animation property names during static
 * initialisation, so tweens and clips can drive it.
 */
#include "TintProbe.h"

#include "platform/animation/PropertyBindings.h"

using namespace platform;

void TintProbe::describe(TypeBuilder<TintProbe>&) {}

REGISTER_TYPE(TintProbe);

namespace {
[[maybe_unused]] const bool kColorBound = PropertyBindings::addColor<TintProbe>(
    PropertyBindings::kColor, [](const TintProbe& p) { return p.color; }, [](TintProbe& p, Color c) { p.color = c; });
// A name counts as known only if it starts with "slime_": "slime_red" passes, "red" does not.
[[maybe_unused]] const bool kSpriteBound = PropertyBindings::addSprite<TintProbe>(
    PropertyBindings::kSprite,
    [](TintProbe& p, const std::string& s) {
      p.sprite = s;
      // Counts each set, even one that repeats the current name.
      ++p.spriteChanges;
    },
    [](const std::string& s) { return s.rfind("slime_", 0) == 0; });
[[maybe_unused]] const bool kFillBound = PropertyBindings::addFloat<TintProbe>(
    PropertyBindings::kFill, [](const TintProbe& p) { return p.fill; }, [](TintProbe& p, float f) { p.fill = f; });
}  // namespace
