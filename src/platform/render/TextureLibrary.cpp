/*
 * Owns the textures and hands out small ids for them, so users never hold a GL object themselves.
 * Loaded files are remembered by key, and a repeated load returns the same id without reading the
 * file again. Released slots are reused, so an id must not be used after its release: it may by
 * then name another texture. init has to run before drawing, because lookups of unknown ids fall
 * back to the white texture it makes.
 */
#include "platform/render/TextureLibrary.h"

#include <SDL2/SDL_log.h>

#include <cmath>

#include "platform/render/SvgRasterizer.h"

namespace platform {

namespace {

// A round dot whose alpha falls off smoothly: the default particle.
Image makeSoftDot(int size) {
  Image dot(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Maps the pixel's centre to the range -1 to 1: with size 64, x = 0 gives about -0.98 and x
      // = 32 about 0.016.
      float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
      // Capped at 1 so that the corners stay transparent; beyond that the square below would make
      // alpha rise again. An r2 of 0.5 gives a = 0.25, stored as 64.
      float r2 = std::min(dx * dx + dy * dy, 1.0f);
      float a = (1 - r2) * (1 - r2);
      dot.setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255.0f + 0.5f)});
    }
  return dot;
}

void report(RenderStatus* out, const RenderStatus& status) {
  // Logged even when the caller passes no status to fill.
  if (!status) SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "%s", status.message.c_str());
  if (out) *out = status;
}

}  // namespace

void TextureLibrary::init() {
  white_.createFromImage(Image(1, 1, {255, 255, 255, 255}), false);
  softDot_ = create(makeSoftDot(64));
}

// Every id given out before is void afterwards, as numbering starts again at 1.
void TextureLibrary::clear() {
  slots_.clear();
  freeSlots_.clear();
  byKey_.clear();
  white_ = Texture();
  softDot_ = {};
}

TextureId TextureLibrary::remember(const std::string& key, TextureId id) {
  if (id.valid()) byKey_[key] = id;
  return id;
}

TextureId TextureLibrary::loadPng(const std::string& path, RenderStatus* status) {
  if (auto it = byKey_.find(path); it != byKey_.end()) {
    report(status, RenderStatus::success());
    return it->second;
  }
  RenderStatus loaded;
  Image image = Image::loadPng(path, loaded);
  report(status, loaded);
  if (!loaded) return {};
  // Filtering mixes neighbouring pixels, so the hidden colour of transparent ones would show as a
  // fringe along the edges.
  image.bleedColourIntoTransparent();
  return remember(path, create(image));
}

TextureId TextureLibrary::loadSvg(const std::string& path, int width, int height, RenderStatus* status) {
  // The size is part of the key, so one drawing at 64x64 and at 128x128 makes two textures.
  const std::string key = path + "@" + std::to_string(width) + "x" + std::to_string(height);
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    report(status, RenderStatus::success());
    return it->second;
  }
  RenderStatus loaded;
  Image image = SvgRasterizer::rasterize(path, width, height, loaded);
  report(status, loaded);
  if (!loaded) return {};
  image.bleedColourIntoTransparent();
  return remember(key, create(image));
}

TextureId TextureLibrary::create(const Image& image, bool mipmaps) {
  Texture texture;
  texture.createFromImage(image, mipmaps);
  return store(std::move(texture));
}

TextureId TextureLibrary::store(Texture texture) {
  if (!freeSlots_.empty()) {
    uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[slot] = std::move(texture);
    // Ids are the slot index plus one, which keeps 0 free: slot 0 has id 1.
    return {slot + 1};
  }
  slots_.push_back(std::move(texture));
  return {static_cast<uint32_t>(slots_.size())};
}

void TextureLibrary::update(TextureId id, const Image& image) {
  // The id stays the same, so its users see the new picture. An unknown id is ignored.
  if (Texture* t = find(id)) t->createFromImage(image);
}

void TextureLibrary::release(TextureId id) {
  Texture* t = find(id);
  // A slot emptied earlier is not found again, so a second release cannot put it on the free list
  // twice.
  if (!t) return;
  *t = Texture();
  freeSlots_.push_back(id.value - 1);
  // A key left behind would make a later load return this id, even after the slot has gone to
  // another texture.
  std::erase_if(byKey_, [id](const auto& entry) { return entry.second == id; });
}

Texture* TextureLibrary::find(TextureId id) {
  if (!id.valid() || id.value > slots_.size() || !slots_[id.value - 1].valid()) return nullptr;
  return &slots_[id.value - 1];
}

const Texture* TextureLibrary::find(TextureId id) const { return const_cast<TextureLibrary*>(this)->find(id); }

GLuint TextureLibrary::glName(TextureId id) const {
  const Texture* t = find(id);
  return t ? t->id() : white_.id();
}

Vec2 TextureLibrary::size(TextureId id) const {
  const Texture* t = find(id);
  // Matches the 1 by 1 white texture that glName gives for an unknown id, and avoids a zero size.
  return t ? Vec2{static_cast<float>(t->width()), static_cast<float>(t->height())} : Vec2{1, 1};
}

}  // namespace platform
