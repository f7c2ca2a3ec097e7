/*
 * Turns image files and finished pictures into numbered texture slots, and answers for each id
 * what to bind and where in it to look. A load checks byKey_ first, decodes on a miss, then puts
 * the picture in an atlas page or a texture of its own and remembers the id. An id is the slot's
 * index in entries_ plus one, and released slots are used again. clear() drops the two built-in
 * textures as well, so init() has to run again before the next drawing.
 */
#include "platform/gpu/TextureLibrary.h"

#include <algorithm>

#include <SDL2/SDL_log.h>

#include <cmath>

#include "platform/gpu/SvgPictureCache.h"

namespace platform {

namespace {

// A round dot whose alpha falls off smoothly: the default look for textured particles.
Image makeSoftDot(int size) {
  Image dot(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Pixel centres mapped to -1..1: at size 64, column 0 gives about -0.984 and columns 31 and
      // 32 give -0.016 and 0.016, so the dot is symmetrical.
      float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
      // Clamped because the corners reach about 1.94: squaring 1 - r2 would make them visible
      // again, where 1 gives alpha 0.
      float r2 = std::min(dx * dx + dy * dy, 1.0f);
      float a = (1 - r2) * (1 - r2);
      dot.setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255.0f + 0.5f)});
    }
  return dot;
}

void report(RenderStatus* out, const RenderStatus& status) {
  if (!status) SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "%s", status.message.c_str());
  if (out) *out = status;
}

}  // namespace

// The white texel stays outside entries_, so no id names it and release() cannot take away what
// glName() falls back on.
void TextureLibrary::init() {
  white_.createFromImage(Image(1, 1, {255, 255, 255, 255}), false);
  softDot_ = create(makeSoftDot(64));
}

void TextureLibrary::clear() {
  entries_.clear();
  retired_.clear();
  freeEntries_.clear();
  byKey_.clear();
  atlas_.clear();
  white_ = Texture();
  softDot_ = {};
}

TextureId TextureLibrary::remember(const std::string& key, TextureId id) {
  if (id.valid()) byKey_[key] = id;
  return id;
}

// A failed load is not remembered, so the next request for the same key tries the file again.
// Without mipmaps the picture gets its own texture, since atlas pages carry smaller copies.
TextureId TextureLibrary::loadImage(const std::string& key, Image image, const RenderStatus& loaded,
                                    RenderStatus* status, bool mipmaps) {
  report(status, loaded);
  if (!loaded) return {};
  return remember(key, mipmaps ? createPacked(image) : create(image, false));
}

TextureId TextureLibrary::loadPng(const std::string& path, RenderStatus* status) {
  if (auto it = byKey_.find(path); it != byKey_.end()) {
    report(status, RenderStatus::success());
    return it->second;
  }
  RenderStatus loaded;
  Image image = Image::loadPng(path, loaded);
  if (loaded) image.bleedColourIntoTransparent();
  return loadImage(path, std::move(image), loaded, status);
}

TextureId TextureLibrary::loadSvg(const std::string& path, int width, int height, RenderStatus* status, bool mipmaps) {
  // Each size and mipmap choice is a separate picture: "a.svg" at 64 by 32 without mipmaps has the
  // key "a.svg@64x32 flat".
  const std::string key = path + "@" + std::to_string(width) + "x" + std::to_string(height) + (mipmaps ? "" : " flat");
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    report(status, RenderStatus::success());
    return it->second;
  }
  RenderStatus loaded;
  Image image = SvgPictureCache::rasterizeBled(path, width, height, loaded);
  return loadImage(key, std::move(image), loaded, status, mipmaps);
}

TextureId TextureLibrary::createPacked(const Image& image) {
  if (!TextureAtlas::accepts(image)) return create(image);
  const TextureAtlas::Placement placed = atlas_.add(image);
  Entry entry;
  entry.page = static_cast<int>(placed.page);
  entry.atlasX = placed.x;
  entry.atlasY = placed.y;
  entry.width = image.width();
  entry.height = image.height();
  return store(std::move(entry));
}

TextureId TextureLibrary::create(const Image& image, bool mipmaps) {
  Entry entry;
  entry.own.createFromImage(image, mipmaps);
  entry.width = image.width();
  entry.height = image.height();
  return store(std::move(entry));
}

// Takes the last freed slot if there is one, else adds one: freed slot 4 comes back as id 5, and a
// first entry gets id 1. The new revision lets a user of a reused id notice that the picture is
// another one.
TextureId TextureLibrary::store(Entry entry) {
  entry.used = true;
  entry.revision = nextRevision();
  if (!freeEntries_.empty()) {
    const uint32_t slot = freeEntries_.back();
    freeEntries_.pop_back();
    entries_[slot] = std::move(entry);
    return {slot + 1};
  }
  entries_.push_back(std::move(entry));
  return {static_cast<uint32_t>(entries_.size())};
}

void TextureLibrary::update(TextureId id, const Image& image) {
  Entry* e = find(id);
  if (!e) return;
  if (e->page >= 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_RENDER, "render: texture %u is packed and cannot change; create() it instead", id.value);
    return;
  }
  e->own.createFromImage(image);
  e->width = image.width();
  e->height = image.height();
  e->revision = nextRevision();
}

// Ignores packed pictures, whose page is shared. An image of another size replaces the whole
// texture through update().
void TextureLibrary::updateRegion(TextureId id, const Image& image, int x, int y, int width, int height) {
  Entry* e = find(id);
  if (!e || e->page >= 0 || !e->own.valid()) return;
  if (image.width() != e->width || image.height() != e->height) {
    update(id, image);
    return;
  }
  x = std::max(0, x);
  y = std::max(0, y);
  // Cut to the image's right and bottom edges: x 90 and width 20 in an image 100 wide leave 10
  // columns. Nothing left means no upload and no new revision.
  width = std::min(width, image.width() - x);
  height = std::min(height, image.height() - y);
  if (width <= 0 || height <= 0) return;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  regionScratch_.resize(rowBytes * static_cast<size_t>(height));
  for (int row = 0; row < height; ++row) {
    // The region's rows lie a full image width apart, so they are copied into one tight block
    // before the upload.
    const uint8_t* from = image.bytes() + (static_cast<size_t>(y + row) * static_cast<size_t>(image.width()) + static_cast<size_t>(x)) * 4;
    std::copy(from, from + rowBytes, regionScratch_.data() + rowBytes * static_cast<size_t>(row));
  }
  e->own.update(x, y, width, height, regionScratch_.data());
  e->revision = nextRevision();
}

// Emptying the entry clears its used flag, so a second release of the id stops at find() and the
// slot cannot enter freeEntries_ twice.
void TextureLibrary::release(TextureId id) {
  Entry* e = find(id);
  if (!e) return;
  // A packed picture's space stays taken: pages are filled once, at load. A texture of its own
  // goes when the next frame starts, never while the frame just drawn may still read it.
  if (e->own.id()) retired_.push_back(std::move(e->own));
  *e = Entry();
  freeEntries_.push_back(id.value - 1);
  // Otherwise a later load of the same file would find this id, and with it an empty slot or
  // another picture.
  std::erase_if(byKey_, [id](const auto& entry) { return entry.second == id; });
}

TextureLibrary::Entry* TextureLibrary::find(TextureId id) {
  if (!id.valid() || id.value > entries_.size() || !entries_[id.value - 1].used) return nullptr;
  return &entries_[id.value - 1];
}

const TextureLibrary::Entry* TextureLibrary::find(TextureId id) const {
  return const_cast<TextureLibrary*>(this)->find(id);
}

// A page's name is looked up at each call because growing gives the page a new texture.
GLuint TextureLibrary::glName(TextureId id) const {
  const Entry* e = find(id);
  if (!e) return white_.id();
  return e->page >= 0 ? atlas_.pageTexture(static_cast<uint32_t>(e->page)) : e->own.id();
}

DrawRect TextureLibrary::region(TextureId id) const {
  const Entry* e = find(id);
  if (!e) return DrawRect{0, 0, 1, 1};
  // Asked again each time: a page that grows moves its pictures' coordinates.
  if (e->page >= 0) return atlas_.region(static_cast<uint32_t>(e->page), e->atlasX, e->atlasY, e->width, e->height);
  return e->region;
}

uint64_t TextureLibrary::revision(TextureId id) const {
  const Entry* e = find(id);
  return e ? e->revision : 0;
}

Vec2 TextureLibrary::size(TextureId id) const {
  const Entry* e = find(id);
  return e ? Vec2{static_cast<float>(e->width), static_cast<float>(e->height)} : Vec2{1, 1};
}

}  // namespace platform
