#pragma once
// Sprites as the device's textures, loaded on first use: an SVG is drawn at twice its own size
// (sharp on high-density screens), a PNG as it is. A sprite's world size is its own pixel size
// over its pixels per unit. A sprite whose file cannot be loaded logs once and draws as a plain
// quad of its colour.

#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/gpu/RenderHandles.h"
#include "platform/graphics/Sprite.h"

namespace platform {

class TextureLibrary;

struct SpriteTexture {
  TextureId texture;
  Vec2 worldSize{1, 1};
  Vec2 pixelSize{100, 100};
};

class SpriteTextures {
 public:
  explicit SpriteTextures(TextureLibrary& library) : library_(library) {}
  // Nothing for a null sprite: no texture, one world unit.
  const SpriteTexture& of(const SpriteRef& sprite);
  void clear() { bySprite_.clear(); }

 private:
  SpriteTexture load(const Sprite& sprite);

  struct Entry {
    SpriteRef sprite;  // keeps the key's address valid
    SpriteTexture texture;
  };
  TextureLibrary& library_;
  std::unordered_map<const Sprite*, Entry> bySprite_;
  SpriteTexture none_;
};

}  // namespace platform
