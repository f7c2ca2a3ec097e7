// The stb image reader and writer, compiled once and kept private to this translation unit
// (static) so that no other library's copy of stb can clash with ours at link time.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION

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
  return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace platform::stb
