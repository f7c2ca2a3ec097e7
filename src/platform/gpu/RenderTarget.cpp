/*
 * Builds, binds and frees an offscreen framebuffer, or stands for the window's framebuffer while
 * owning no GL object. Both create and useWindowFramebuffer release what was held before, so a
 * target can be resized or switched by calling either again. A successful create leaves the new
 * texture and framebuffer bound.
 */
#include "platform/gpu/RenderTarget.h"

#include <string>

#include "platform/gpu/GlCheck.h"

namespace platform {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteTextures(1, &color_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  // Zeroed names mean nothing is owned, which lets release run repeatedly and again from the
  // destructor.
  framebuffer_ = color_ = depthStencil_ = 0;
  width_ = height_ = 0;
  window_ = false;
}

void RenderTarget::useWindowFramebuffer(int width, int height) {
  release();
  window_ = true;
  width_ = width;
  height_ = height;
}

namespace {

bool storesBgra() {
  // The extension is queried on the first call only, which therefore needs a current GL context;
  // the answer is kept for the rest of the process.
  static const bool supported = epoxy_has_gl_extension("GL_EXT_texture_format_BGRA8888");
  return supported;
}

}  // namespace

RenderStatus RenderTarget::create(int width, int height, bool withDepthStencil, TexelOrder order) {
  release();
  if (width <= 0 || height <= 0)
    return RenderStatus::failure("render target: size must be positive, got " + std::to_string(width) + "x" +
                                 std::to_string(height));
  width_ = width;
  height_ = height;
  SLIME_GL(glGenTextures(1, &color_));
  SLIME_GL(glBindTexture(GL_TEXTURE_2D, color_));
  if (order == TexelOrder::Bgra && storesBgra())
    SLIME_GL(glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr));
  else
    SLIME_GL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
  // Only level 0 exists, and GL's default minifying filter expects a full mipmap chain, so without
  // this the texture would be incomplete and could not be sampled properly.
  SLIME_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
  SLIME_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
  SLIME_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
  SLIME_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));

  SLIME_GL(glGenFramebuffers(1, &framebuffer_));
  SLIME_GL(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_));
  SLIME_GL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0));
  if (withDepthStencil) {
    SLIME_GL(glGenRenderbuffers(1, &depthStencil_));
    SLIME_GL(glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_));
    SLIME_GL(glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height));
    SLIME_GL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_));
  }
  GLenum complete = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  SLIME_GL_CHECK("glCheckFramebufferStatus");
  if (complete != GL_FRAMEBUFFER_COMPLETE) {
    // Releasing also resets the size and names, so after a failure valid() is false.
    release();
    return RenderStatus::failure("render target: framebuffer incomplete (status " + std::to_string(complete) + ")");
  }
  return RenderStatus::success();
}

void RenderTarget::bind() const {
  // For a window target the name is still 0, which GL takes as the default framebuffer.
  SLIME_GL(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_));
  SLIME_GL(glViewport(0, 0, width_, height_));
}

}  // namespace platform
