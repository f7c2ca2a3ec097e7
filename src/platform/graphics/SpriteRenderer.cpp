/*
 * Describes sprite renderers and masks to the type registry, keeps the enabled ones on a LiveList
 * per type, and binds a renderer's color and sprite as animatable properties. The sprite binding
 * goes through SpriteLibrary, so it works by name.
 */
#include "platform/graphics/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include "platform/animation/PropertyBindings.h"
#include "platform/graphics/LiveList.h"

namespace platform {

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("sortingLayer", &SpriteRenderer::sortingLayer)
      .field("order", &SpriteRenderer::order)
      .enumField("maskInteraction", &SpriteRenderer::maskInteraction, {"None", "VisibleInsideMask", "VisibleOutsideMask"});
}

void SpriteRenderer::dump(nlohmann::json& out) const {
  // No sprite is dumped as an empty string, whereas the field codec writes null.
  out["sprite"] = sprite ? sprite->name : "";
  out["color"] = {color.r, color.g, color.b, color.a};
}

void SpriteRenderer::onEnable() { LiveList<SpriteRenderer>::add(this); }
void SpriteRenderer::onDisable() { LiveList<SpriteRenderer>::remove(this); }
void SpriteMask::onEnable() { LiveList<SpriteMask>::add(this); }
void SpriteMask::onDisable() { LiveList<SpriteMask>::remove(this); }

void SpriteMask::describe(TypeBuilder<SpriteMask>& t) {
  t.field("sprite", &SpriteMask::sprite).field("alphaCutoff", &SpriteMask::alphaCutoff);
}

namespace {
// The bool exists so that its initializer runs during static initialization and makes the binding.
[[maybe_unused]] const bool colorBound = PropertyBindings::addColor<SpriteRenderer>(
    PropertyBindings::kColor, [](const SpriteRenderer& s) { return s.color; },
    [](SpriteRenderer& s, Color c) { s.color = c; });
// The first function applies a name and the second tells whether it resolves. A successful check
// also leaves the sprite in the library's cache.
[[maybe_unused]] const bool spriteBound = PropertyBindings::addSprite<SpriteRenderer>(
    PropertyBindings::kSprite,
    [](SpriteRenderer& s, const std::string& name) {
      std::string error;
      // An unknown name leaves the current sprite in place, and the error text is dropped.
      if (SpriteRef found = SpriteLibrary::find(name, error)) s.sprite = found;
    },
    [](const std::string& name) {
      std::string error;
      return SpriteLibrary::find(name, error) != nullptr;
    });
}  // namespace

REGISTER_TYPE(SpriteRenderer);
REGISTER_TYPE(SpriteMask);

}  // namespace platform
