/*
 * Describes an image's scene fields and lets animations drive its colour, fill and sprite. The
 * bindings register themselves during static initialisation, through constants that exist only for
 * that effect.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/animation/PropertyBindings.h"

namespace platform::ui {

void Image::describe(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .enumField("imageType", &Image::type, {"Simple", "Filled"})
      .enumField("fillMethod", &Image::fillMethod, {"Horizontal", "Vertical", "Radial360"})
      .enumField("fillOrigin", &Image::fillOrigin, {"Left", "Right", "Bottom", "Top"})
      .field("fillClockwise", &Image::fillClockwise)
      .field("fillAmount", &Image::fillAmount)
      .field("raycastTarget", &Image::raycastTarget);
}

void Image::setFillAmount(float amount) {
  // NaN and infinities are ignored and the old amount stays, since clamp would pass NaN through;
  // finite values are held to 0..1, so 1.2 becomes 1.
  if (std::isfinite(amount)) fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::dump(nlohmann::json& out) const {
  out["sprite"] = sprite ? sprite->name : "";
  out["color"] = {color.r, color.g, color.b, color.a};
  out["fill"] = fillAmount;
}

namespace {
[[maybe_unused]] const bool imageColorBound = PropertyBindings::addColor<Image>(
    PropertyBindings::kColor, [](const Image& i) { return i.color; }, [](Image& i, Color c) { i.color = c; });
// Written through setFillAmount, so an animation curve that overshoots cannot push the fill
// outside 0..1.
[[maybe_unused]] const bool fillBound = PropertyBindings::addFloat<Image>(
    PropertyBindings::kFill, [](const Image& i) { return i.fillAmount; }, [](Image& i, float f) { i.setFillAmount(f); });
[[maybe_unused]] const bool spriteBound = PropertyBindings::addSprite<Image>(
    PropertyBindings::kSprite, [](Image& i, const std::string& name) {
      std::string error;
      // A name that the library does not find leaves the current sprite showing.
      if (SpriteRef found = SpriteLibrary::find(name, error)) i.sprite = found;
    });
}  // namespace

REGISTER_TYPE(Image);

}  // namespace platform::ui
