#include "platform/gpu/SvgPictureCache.h"

#include <librsvg/rsvg.h>

#include <cstring>
#include <optional>
#include <span>

#include "platform/cache/DiskCache.h"
#include "platform/cache/FileBytes.h"
#include "platform/gpu/SvgRasterizer.h"

namespace platform {

namespace {

// "svg" held them before the bleed, "svg-bled" with the picture's size before its pixels: a new
// kind, so a player's older entries are never read (nor warned about) but simply made again.
constexpr std::string_view kPictures = "svg-pixels";
constexpr std::string_view kSizes = "svg-size";


// Everything the pixels depend on: the document, the size asked for, the rasteriser's version.
uint64_t keyOf(const std::string& document, std::string_view kind, int width, int height) {
  return DiskCache::Hasher()
      .add(kind)
      .add(document)
      .add(static_cast<uint64_t>(document.size()))
      .add(static_cast<uint64_t>(width))
      .add(static_cast<uint64_t>(height))
      .add(static_cast<uint64_t>(LIBRSVG_MAJOR_VERSION * 10000 + LIBRSVG_MINOR_VERSION * 100 + LIBRSVG_MICRO_VERSION))
      .value();
}

struct Dimensions {
  int32_t width = 0, height = 0;
};

std::span<uint8_t> pixelsOf(Image& image) {
  return {image.bytes(), static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()) * 4};
}

Image rasterizedAndBled(const std::string& path, int width, int height, RenderStatus& status) {
  Image image = SvgRasterizer::rasterize(path, width, height, status);
  if (status) image.bleedColourIntoTransparent();
  return image;
}

}  // namespace

Image SvgPictureCache::rasterizeBled(const std::string& path, int width, int height, RenderStatus& status,
                                     DiskCache& cache) {
  const std::optional<std::string> document = readFileBytes(path);
  if (!document || width <= 0 || height <= 0) return rasterizedAndBled(path, width, height, status);
  const uint64_t key = keyOf(*document, kPictures, width, height);
  // The entry is the pixels alone (the key holds the size), read into the picture and written
  // from it, so a large picture is never held twice on its way.
  Image stored(width, height);
  if (cache.loadInto(kPictures, key, pixelsOf(stored))) {
    status = RenderStatus::success();
    return stored;
  }
  stored = Image();
  Image image = rasterizedAndBled(path, width, height, status);
  if (status) cache.store(kPictures, key, pixelsOf(image));
  return image;
}

bool SvgPictureCache::intrinsicSize(const std::string& path, int& width, int& height, DiskCache& cache) {
  const std::optional<std::string> document = readFileBytes(path);
  if (!document) return false;
  const uint64_t key = keyOf(*document, kSizes, 0, 0);
  if (auto stored = cache.load(kSizes, key); stored && stored->size() == sizeof(Dimensions)) {
    Dimensions d;
    std::memcpy(&d, stored->data(), sizeof d);
    if (d.width > 0 && d.height > 0) {
      width = d.width;
      height = d.height;
      return true;
    }
  }
  if (!SvgRasterizer::intrinsicSize(path, width, height)) return false;
  const Dimensions d{width, height};
  cache.store(kSizes, key, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&d), sizeof d));
  return true;
}

Image SvgPictureCache::rasterizeBled(const std::string& path, int width, int height, RenderStatus& status) {
  return rasterizeBled(path, width, height, status, DiskCache::shared());
}

bool SvgPictureCache::intrinsicSize(const std::string& path, int& width, int& height) {
  return intrinsicSize(path, width, height, DiskCache::shared());
}

}  // namespace platform
