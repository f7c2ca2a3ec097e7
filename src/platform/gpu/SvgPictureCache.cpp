/*
 * Serves finished sprite pictures and document sizes from disk caches, falling back to
 * SvgRasterizer on a miss and storing what it produces. The public overloads only choose which
 * caches are read, in order, and which one is written; the work is in rasterizeBledThrough() and
 * intrinsicSizeThrough(). The SVG file is read on every call, hit or miss, because its content is
 * part of the key. Picture requests can also be recorded through one process-wide stream.
 */
#include "platform/gpu/SvgPictureCache.h"

#include <librsvg/rsvg.h>

#include <cstring>
#include <fstream>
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
  // Changing the fields or their order here makes existing entries unreachable. The version comes
  // from the headers compiled against, so building with another librsvg also leads to new keys.
  return DiskCache::Hasher()
      .add(kind)
      .add(document)
      .add(static_cast<uint64_t>(document.size()))
      .add(static_cast<uint64_t>(width))
      .add(static_cast<uint64_t>(height))
      .add(static_cast<uint64_t>(LIBRSVG_MAJOR_VERSION * 10000 + LIBRSVG_MINOR_VERSION * 100 + LIBRSVG_MICRO_VERSION))
      .value();
}

// Written to disk as its raw eight bytes, so a new layout of the same total size would pass the
// check in loadSize() and be misread unless kSizes changes too.
struct Dimensions {
  int32_t width = 0, height = 0;
};

// Borrows the image's memory, so the span must not outlive the image or a reassignment of it. A 64
// x 32 picture gives 8192 bytes.
std::span<uint8_t> pixelsOf(Image& image) {
  return {image.bytes(), static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()) * 4};
}

std::ofstream& requestList() {
  static std::ofstream list;
  return list;
}

void listRequest(const std::string& path, int width, int height) {
  // Flushed per line, so requests already listed survive if the process ends abruptly.
  if (requestList().is_open()) requestList() << path << ' ' << width << ' ' << height << '\n' << std::flush;
}

// In the first of the caches that holds it.
bool loadPicture(std::initializer_list<DiskCache*> caches, uint64_t key, Image& into) {
  for (DiskCache* cache : caches)
    if (cache->loadInto(kPictures, key, pixelsOf(into))) return true;
  return false;
}

std::optional<Dimensions> loadSize(std::initializer_list<DiskCache*> caches, uint64_t key) {
  for (DiskCache* cache : caches)
    if (auto stored = cache->load(kSizes, key); stored && stored->size() == sizeof(Dimensions)) {
      Dimensions d;
      std::memcpy(&d, stored->data(), sizeof d);
      if (d.width > 0 && d.height > 0) return d;
    }
  return std::nullopt;
}

Image rasterizedAndBled(const std::string& path, int width, int height, RenderStatus& status) {
  Image image = SvgRasterizer::rasterize(path, width, height, status);
  if (status) image.bleedColourIntoTransparent();
  return image;
}

Image rasterizeBledThrough(std::initializer_list<DiskCache*> readFrom, DiskCache& writeTo, const std::string& path,
                           int width, int height, RenderStatus& status) {
  // Listed before any check, so a hit, an unreadable file and a height of 0 are recorded too, with
  // the size as asked.
  listRequest(path, width, height);
  const std::optional<std::string> document = readFileBytes(path);
  // An unreadable file still goes to the rasteriser, which fills in the failure status. A height
  // of 0 must not reach the key or the buffer, since the real height is only worked out while
  // drawing.
  if (!document || width <= 0 || height <= 0) return rasterizedAndBled(path, width, height, status);
  const uint64_t key = keyOf(*document, kPictures, width, height);
  // The entry is the pixels alone (the key holds the size), read into the picture and written
  // from it, so a large picture is never held twice on its way.
  Image stored(width, height);
  if (loadPicture(readFrom, key, stored)) {
    status = RenderStatus::success();
    return stored;
  }
  // Drops the unused buffer before the rasteriser allocates its own.
  stored = Image();
  Image image = rasterizedAndBled(path, width, height, status);
  // Only successes are stored, so a failed picture is tried again at the next request.
  if (status) writeTo.store(kPictures, key, pixelsOf(image));
  return image;
}

bool intrinsicSizeThrough(std::initializer_list<DiskCache*> readFrom, DiskCache& writeTo, const std::string& path,
                          int& width, int& height) {
  const std::optional<std::string> document = readFileBytes(path);
  if (!document) return false;
  // The document's own size does not depend on a requested one, so zeros fill those places in the
  // key.
  const uint64_t key = keyOf(*document, kSizes, 0, 0);
  if (const std::optional<Dimensions> d = loadSize(readFrom, key)) {
    width = d->width;
    height = d->height;
    return true;
  }
  // On failure width and height keep the caller's values, and nothing is stored.
  if (!SvgRasterizer::intrinsicSize(path, width, height)) return false;
  const Dimensions d{width, height};
  writeTo.store(kSizes, key, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&d), sizeof d));
  return true;
}

}  // namespace

Image SvgPictureCache::rasterizeBled(const std::string& path, int width, int height, RenderStatus& status,
                                     DiskCache& cache) {
  return rasterizeBledThrough({&cache}, cache, path, width, height, status);
}

bool SvgPictureCache::intrinsicSize(const std::string& path, int& width, int& height, DiskCache& cache) {
  return intrinsicSizeThrough({&cache}, cache, path, width, height);
}

Image SvgPictureCache::rasterizeBled(const std::string& path, int width, int height, RenderStatus& status) {
  // Misses are written to the shared cache; the baked one is only read here.
  return rasterizeBledThrough({&DiskCache::baked(), &DiskCache::shared()}, DiskCache::shared(), path, width, height, status);
}

bool SvgPictureCache::intrinsicSize(const std::string& path, int& width, int& height) {
  return intrinsicSizeThrough({&DiskCache::baked(), &DiskCache::shared()}, DiskCache::shared(), path, width, height);
}

void SvgPictureCache::listRequestsIn(const std::string& file) {
  // A stream that is already open refuses another open(), so the old list is closed first. Append
  // mode keeps the lines of earlier runs.
  requestList().close();
  if (!file.empty()) requestList().open(file, std::ios::app);
}

}  // namespace platform
