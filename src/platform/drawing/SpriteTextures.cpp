/*
 * Keeps one device texture per sprite and decides at what pixel size an SVG is rasterised. of()
 * answers from the cache and calls load() on a miss, which takes the size from svgDrawnSize().
 * fitScreen() drops the SVG entries a taller screen has outgrown, so their next use loads them
 * again.
 */
#include "platform/drawing/SpriteTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/SvgPictureCache.h"
#include "platform/gpu/TextureAtlas.h"
#include "platform/gpu/TextureLibrary.h"
#include "platform/log/Log.h"

namespace platform {

namespace {
constexpr int kRowsAtOwnSize = 720;
constexpr int kSharpOversample = 2;
constexpr int kMaxSvgEdge = 2048;
constexpr float kScaleSteps = 8;
constexpr float kSmallestShownScale = 0.5f;  // a picture the camera may come closer to stays passable

}  // namespace

void SpriteTextures::fitScreen(int rows) {
  if (rows <= tallestRows_) return;
  tallestRows_ = rows;
  const int wanted = rows > kRowsAtOwnSize ? kSharpOversample : 1;
  const bool sharper = wanted > oversample_;
  oversample_ = std::max(oversample_, wanted);
  // PNGs stay. SVGs go when the oversampling rises, or when they were sized for a smaller screen.
  std::erase_if(bySprite_, [&](const auto& item) {
    const Entry& entry = item.second;
    if (!entry.sprite->isSvg() || !(sharper || entry.sizedToScreen)) return false;
    library_.release(entry.texture.texture);
    return true;
  });
}

const SpriteTexture& SpriteTextures::of(const SpriteRef& sprite, float shownDensity) {
  if (!sprite) return none_;
  auto it = bySprite_.find(sprite.get());
  // A failed load is stored as well, so later uses do not retry it.
  if (it == bySprite_.end()) it = bySprite_.emplace(sprite.get(), load(sprite, shownDensity)).first;
  return it->second.texture;
}

SpriteTextures::SvgSize SpriteTextures::svgDrawnSize(int width, int height, int oversample, float shownDensity) {
  // With oversample 2, a side of 300 doubles, while 1500 stays as it is because 2048 / 1500 rounds
  // down to 1. A side above 2048 also keeps scale 1.
  float scale = static_cast<float>(std::max(1, std::min(oversample, kMaxSvgEdge / std::max(width, height))));
  bool sizedToScreen = false;
  if (shownDensity > 0 && std::max(width, height) > TextureAtlas::kMaxSide) {
    // Rounds up to the next eighth: 0.55 becomes 0.625, so 1600 x 900 is drawn at 1000 x 563. A
    // density of 0.3 is held at 0.5.
    const float shown = std::max(kSmallestShownScale, std::ceil(shownDensity * kScaleSteps) / kScaleSteps);
    if (shown < scale) {
      sizedToScreen = true;
      scale = shown;
    }
  }
  auto scaled = [scale](int side) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * scale))); };
  return {scaled(width), scaled(height), sizedToScreen};
}

SpriteTextures::Entry SpriteTextures::load(const SpriteRef& spriteRef, float shownDensity) {
  const Sprite& sprite = *spriteRef;
  Entry entry{spriteRef, {}, false};
  SpriteTexture& out = entry.texture;
  RenderStatus status;
  if (sprite.isSvg()) {
    int w = 0, h = 0;
    if (!SvgPictureCache::intrinsicSize(sprite.path, w, h)) w = h = 100;
    // The SVG's own size, not the drawn one, so sharper drawing leaves the world size unchanged.
    out.pixelSize = {static_cast<float>(w), static_cast<float>(h)};
    const SvgSize drawn = svgDrawnSize(w, h, oversample_, shownDensity);
    entry.sizedToScreen = drawn.sizedToScreen;
    // Drawn at about the size it shows, it is not minified until the view widens by half again.
    out.texture = library_.loadSvg(sprite.path, drawn.width, drawn.height, &status, !entry.sizedToScreen);
  } else {
    out.texture = library_.loadPng(sprite.path, &status);
    if (out.texture.valid()) out.pixelSize = library_.size(out.texture);
  }
  if (!out.texture.valid()) Log::warning("sprite \"" + sprite.name + "\" cannot be drawn: " + status.message);
  // A zero or negative value counts as 100, which keeps the division valid.
  const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.0f;
  out.worldSize = out.pixelSize / ppu;
  return entry;
}

}  // namespace platform
