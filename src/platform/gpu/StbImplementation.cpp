// The stb image reader and writer, compiled once and kept private to this translation unit
// (static) so that no other library's copy of stb can clash with ours at link time.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION

#include <zlib.h>

#include <cstdlib>

namespace {
// stb's own deflate searches slowly and compresses less; zlib's takes a fraction of the time,
// which every screenshot and saved picture pays. The buffer is freed by stb with free().
unsigned char* deflateWithZlib(unsigned char* data, int length, int* outLength, int /*stbQuality*/) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (!out) return nullptr;
  if (compress2(out, &size, data, static_cast<uLong>(length), Z_DEFAULT_COMPRESSION) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}
}  // namespace
#define STBIW_ZLIB_COMPRESS deflateWithZlib

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/gpu/StbCodec.h"

namespace platform::stb {

uint8_t* decodePng(const uint8_t* data, size_t size, int& width, int& height, std::string& error) {
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
  if (!pixels) error = stbi_failure_reason() ? stbi_failure_reason() : "unknown reason";
  return pixels;
}

void freeDecoded(uint8_t* pixels) { stbi_image_free(pixels); }

bool encodePng(const std::string& path, int width, int height, const uint8_t* rgba) {
  // One filter for every row ("up": each byte less the one above) instead of trying all five per
  // row: a fifth of the filtering work, and with zlib the files come out no bigger than before.
  static const bool oneFilter = (stbi_write_force_png_filter = 2, true);
  (void)oneFilter;
  return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace platform::stb
