#include "platform/gpu/Texture.h"

#include <algorithm>
#include <utility>

#include "platform/gpu/GlCheck.h"

namespace platform {

namespace {

void setSampling(bool mipmaps) {
  // Bilinear within the nearest mip level: trilinear costs twice the texel reads on a software
  // rasteriser for a difference hard to see in moving sprites.
  SLIME_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR));
  SLIME_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
  SLIME_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
  SLIME_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
}

// Levels down to 1x1, each half the one before (rounded down), as GL counts them.
int levelCount(int width, int height) {
  int levels = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
  return levels;
}

}  // namespace

Texture::~Texture() { release(); }

Texture::Texture(Texture&& other) noexcept { *this = std::move(other); }

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    release();
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
    format_ = other.format_;
  }
  return *this;
}

void Texture::release() {
  if (id_) glDeleteTextures(1, &id_);
  id_ = 0;
}

// The whole chain of levels is allocated at once, then filled: a GL that is handed level 0 alone
// first keeps a copy of it apart and copies it over once the texture is complete, and until the
// first draw both stay in memory.
void Texture::createFromImage(const Image& image, bool mipmaps) {
  release();
  width_ = image.width();
  height_ = image.height();
  format_ = Format::Rgba8;
  SLIME_GL(glGenTextures(1, &id_));
  SLIME_GL(glBindTexture(GL_TEXTURE_2D, id_));
  SLIME_GL(glTexStorage2D(GL_TEXTURE_2D, mipmaps ? levelCount(width_, height_) : 1, GL_RGBA8, width_, height_));
  setSampling(mipmaps);
  update(0, 0, width_, height_, image.bytes());
  if (!mipmaps) return;
  Image level;
  const Image* previous = &image;
  for (int index = 1; previous->width() > 1 || previous->height() > 1; ++index, previous = &level) {
    level = previous->halved();
    update(0, 0, level.width(), level.height(), level.bytes(), index);
  }
}

void Texture::createEmpty(int width, int height, Format format, int mipLevels) {
  release();
  width_ = width;
  height_ = height;
  format_ = format;
  SLIME_GL(glGenTextures(1, &id_));
  SLIME_GL(glBindTexture(GL_TEXTURE_2D, id_));
  const GLenum internal = format == Format::R8 ? GL_R8 : GL_RGBA8;
  SLIME_GL(glTexStorage2D(GL_TEXTURE_2D, 1 + mipLevels, internal, width, height));
  setSampling(mipLevels > 0);
  if (mipLevels > 0) SLIME_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipLevels));
}

bool Texture::canCopyBetween() {
  return epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_EXT_copy_image") ||
         epoxy_has_gl_extension("GL_OES_copy_image");
}

void Texture::copyFrom(const Texture& source, int level, int width, int height) {
  SLIME_GL(glCopyImageSubData(source.id_, GL_TEXTURE_2D, level, 0, 0, 0, id_, GL_TEXTURE_2D, level, 0, 0, 0, width, height, 1));
}

void Texture::update(int x, int y, int width, int height, const void* pixels, int level) {
  SLIME_GL(glBindTexture(GL_TEXTURE_2D, id_));
  SLIME_GL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
  const GLenum format = format_ == Format::R8 ? GL_RED : GL_RGBA;
  SLIME_GL(glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, format, GL_UNSIGNED_BYTE, pixels));
}

}  // namespace platform
