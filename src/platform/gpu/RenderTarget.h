#pragma once
// A framebuffer object drawing into a colour texture (so later passes can sample it), with an
// optional depth-stencil buffer; or the window's own framebuffer, which has no texture.

#include <epoxy/gl.h>

#include <cstdint>

#include "platform/gpu/RenderStatus.h"

namespace platform {

// How the colour texture's texels are laid out in memory. The software GL's window buffer is
// blue-first: passes that read it, or that blend into it, take its fast paths only from and into
// textures laid out the same way (a copy between the two orders is a shader pass per texel).
enum class TexelOrder : uint8_t { Rgba, Bgra };

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Bgra falls back to Rgba where the GL cannot store it; sampling reads the same colours either way.
  RenderStatus create(int width, int height, bool withDepthStencil, TexelOrder order = TexelOrder::Rgba);
  // Stands for the window's framebuffer (0) at its drawable size; owns nothing.
  void useWindowFramebuffer(int width, int height);
  void release();
  // Binds for drawing and sets the viewport to the whole target.
  void bind() const;

  GLuint framebuffer() const { return framebuffer_; }
  GLuint colorTexture() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool valid() const { return framebuffer_ != 0 || window_; }

 private:
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depthStencil_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool window_ = false;
};

}  // namespace platform
