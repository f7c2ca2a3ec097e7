#pragma once
// A framebuffer object drawing into a colour texture (so later passes can sample it), with an
// optional depth-stencil buffer; or the window's own framebuffer, which has no texture.

#include <epoxy/gl.h>

#include "platform/gpu/RenderStatus.h"

namespace platform {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  RenderStatus create(int width, int height, bool withDepthStencil);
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
