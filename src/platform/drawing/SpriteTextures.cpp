#include "platform/drawing/SpriteTextures.h"

#include <algorithm>

#include "platform/gpu/SvgPictureCache.h"
#include "platform/gpu/TextureLibrary.h"
#include "platform/log/Log.h"

namespace platform {

namespace {
constexpr int kRowsAtOwnSize = 720;
constexpr int kSharpOversample = 2;
constexpr int kMaxSvgEdge = 2048;

}  // namespace

void SpriteTextures::fitScreen(int rows) {
  const int wanted = rows > kRowsAtOwnSize ? kSharpOversample : 1;
  if (wanted <= oversample_) return;
  oversample_ = wanted;
  std::erase_if(bySprite_, [this](const auto& entry) {
    if (!entry.second.sprite->isSvg()) return false;
    library_.release(entry.second.texture.texture);
    return true;
  });
}

const SpriteTexture& SpriteTextures::of(const SpriteRef& sprite) {
  if (!sprite) return none_;
  auto it = bySprite_.find(sprite.get());
  if (it == bySprite_.end()) it = bySprite_.emplace(sprite.get(), Entry{sprite, load(*sprite)}).first;
  return it->second.texture;
}

SpriteTexture SpriteTextures::load(const Sprite& sprite) {
  SpriteTexture out;
  RenderStatus status;
  if (sprite.isSvg()) {
    int w = 0, h = 0;
    if (!SvgPictureCache::intrinsicSize(sprite.path, w, h)) w = h = 100;
    out.pixelSize = {static_cast<float>(w), static_cast<float>(h)};
    const int scale = std::max(1, std::min(oversample_, kMaxSvgEdge / std::max(w, h)));
    out.texture = library_.loadSvg(sprite.path, w * scale, h * scale, &status);
  } else {
    out.texture = library_.loadPng(sprite.path, &status);
    if (out.texture.valid()) out.pixelSize = library_.size(out.texture);
  }
  if (!out.texture.valid()) Log::warning("sprite \"" + sprite.name + "\" cannot be drawn: " + status.message);
  const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100.0f;
  out.worldSize = out.pixelSize / ppu;
  return out;
}

}  // namespace platform
