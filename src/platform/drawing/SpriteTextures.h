#pragma once
// Sprites as the device's textures, loaded on first use: an SVG is drawn at its own size on a
// screen of up to 720 rows, where a sprite pixel covers about one screen pixel at most (the
// UI is laid out for 720 rows; a 10-unit-tall view shows 1000 sprite pixels), and at twice its
// size on taller screens, so it stays sharp there; a PNG as it is. A large SVG picture (one that
// would not fit the atlas), first drawn where its pixels cover fewer screen pixels than that, is
// drawn at the size it shows instead, in steps of an eighth, without smaller copies: a backdrop
// wider than the view need not hold more pixels than the screen has. A sprite's world size is its own pixel size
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
  // Nothing for a null sprite: no texture, one world unit. shownDensity: the screen pixels one
  // of the sprite's pixels covers where it is drawn (0: not known); only a first use reads it.
  const SpriteTexture& of(const SpriteRef& sprite, float shownDensity = 0);
  void clear() { bySprite_.clear(); }
  // The screen's height in pixels, before the frame's first of(). A screen taller than any
  // before has the SVG pictures that depend on it drawn again on their next use; a screen that
  // shrinks keeps the sharper ones (the atlas keeps the space of a picture it drops).
  void fitScreen(int rows);
  int svgOversample() const { return oversample_; }
  // The pixel size an SVG sprite of its own size width x height is drawn at, for a screen drawn
  // at `oversample` (1 up to 720 rows, else 2); sizedToScreen says it follows shownDensity.
  struct SvgSize {
    int width = 0, height = 0;
    bool sizedToScreen = false;
  };
  static SvgSize svgDrawnSize(int width, int height, int oversample, float shownDensity);

 private:
  struct Entry {
    SpriteRef sprite;  // keeps the key's address valid
    SpriteTexture texture;
    bool sizedToScreen = false;
  };
  Entry load(const SpriteRef& sprite, float shownDensity);
  TextureLibrary& library_;
  std::unordered_map<const Sprite*, Entry> bySprite_;
  SpriteTexture none_;
  int oversample_ = 1;
  int tallestRows_ = 0;
};

}  // namespace platform
