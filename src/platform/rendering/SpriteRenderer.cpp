/*
 * Declares which members of the sprite renderer and the sprite mask can be set by name, and dumps
 * a renderer's current sprite and colour as JSON.
 */
#include "platform/rendering/SpriteRenderer.h"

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
  // An unset sprite is dumped as an empty name, so the key is present either way.
  out["sprite"] = sprite ? sprite->name : "";
  out["color"] = {color.r, color.g, color.b, color.a};
}

void SpriteMask::describe(TypeBuilder<SpriteMask>& t) {
  t.field("sprite", &SpriteMask::sprite).field("alphaCutoff", &SpriteMask::alphaCutoff);
}

REGISTER_TYPE(SpriteRenderer);
REGISTER_TYPE(SpriteMask);

}  // namespace platform
