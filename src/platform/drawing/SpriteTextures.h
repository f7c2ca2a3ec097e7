#pragma once
// Sprites as the device's textures, loaded on first use: an SVG is drawn at its own size on a
// screen of up to 720 rows, where a sprite pixel covers about one screen pixel at most (the
// UI is laid out for 720 rows; a 10-unit-tall view shows 1000 sprite pixels), and at twice its
// size on taller screens, so it stays sharp there; a PNG as it is. A sprite's world size is its own pixel size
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
  // The screen's height in pixels, before the frame's first of(). When it asks for sharper
  // pictures than those drawn so far, the SVG sprites are drawn again on their next use; a
  // screen that shrinks keeps the sharper ones (the atlas keeps the space of a picture it drops).
  void fitScreen(int rows);
  int svgOversample() const { return oversample_; }

 private:
  SpriteTexture load(const Sprite& sprite);

  struct Entry {
    SpriteRef sprite;  // keeps the key's address valid
    SpriteTexture texture;
  };
  TextureLibrary& library_;
  std::unordered_map<const Sprite*, Entry> bySprite_;
  SpriteTexture none_;
  int oversample_ = 1;
};

}  // namespace platform
