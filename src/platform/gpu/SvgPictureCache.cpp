#include "platform/gpu/SvgPictureCache.h"

#include <librsvg/rsvg.h>

#include <cstring>
#include <optional>

#include "platform/cache/DiskCache.h"
#include "platform/cache/FileBytes.h"
#include "platform/gpu/SvgRasterizer.h"

namespace platform {

namespace {

constexpr std::string_view kPictures = "svg-bled";  // "svg" held them before the bleed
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

std::vector<uint8_t> encode(const Image& image) {
  const Dimensions d{image.width(), image.height()};
  const size_t pixelBytes = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()) * 4;
  std::vector<uint8_t> out(sizeof d + pixelBytes);
  std::memcpy(out.data(), &d, sizeof d);
  std::memcpy(out.data() + sizeof d, image.bytes(), pixelBytes);
  return out;
}

// Nothing unless the entry holds exactly a width x height picture.
std::optional<Image> decode(const std::vector<uint8_t>& bytes, int width, int height) {
  Dimensions d;
  if (bytes.size() < sizeof d) return std::nullopt;
  std::memcpy(&d, bytes.data(), sizeof d);
  const size_t pixelBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (d.width != width || d.height != height || bytes.size() != sizeof d + pixelBytes) return std::nullopt;
  Image image(width, height);
  std::memcpy(image.bytes(), bytes.data() + sizeof d, pixelBytes);
  return image;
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
  if (auto stored = cache.load(kPictures, key)) {
    if (std::optional<Image> image = decode(*stored, width, height)) {
      status = RenderStatus::success();
      return std::move(*image);
    }
  }
  Image image = rasterizedAndBled(path, width, height, status);
  if (status) cache.store(kPictures, key, encode(image));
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
