#pragma once
// One GL texture: RGBA8 pictures (sprites, particles) or single-channel coverage (glyphs).

#include <epoxy/gl.h>

#include "platform/gpu/Image.h"

namespace platform {

class Texture {
 public:
  enum class Format : uint8_t { Rgba8, R8 };

  Texture() = default;
  ~Texture();
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Smooth (mipmapped, linear) filtering suits sprites drawn at any scale.
  void createFromImage(const Image& image, bool mipmaps = true);
  // mipLevels > 0: room for that many smaller levels, filled by update() with their level.
  void createEmpty(int width, int height, Format format, int mipLevels = 0);
  // Replaces a region; `pixels` holds tightly packed rows of the texture's format, top row first.
  void update(int x, int y, int width, int height, const void* pixels, int level = 0);
  // Copies the top left width x height of one level of source, a texture of the same format, into
  // the same place of this one, inside the GL. Only where canCopyBetween() says the GL can.
  void copyFrom(const Texture& source, int level, int width, int height);
  static bool canCopyBetween();

  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool valid() const { return id_ != 0; }

 private:
  void release();

  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
  Format format_ = Format::Rgba8;
};

}  // namespace platform
