#include "platform/gpu/PresentPass.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/gpu/GlCheck.h"
#include "platform/gpu/shaders/ShaderSources.h"

namespace platform {

namespace {

GLuint makeSampler(GLint filter) {
  GLuint sampler = 0;
  SLIME_GL(glGenSamplers(1, &sampler));
  SLIME_GL(glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter));
  SLIME_GL(glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter));
  SLIME_GL(glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
  SLIME_GL(glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
  return sampler;
}

DrawRect intersection(const DrawRect& a, const DrawRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool sameSize(const RenderTarget& scene, PixelRect output) {
  return scene.width() == output.width && scene.height() == output.height;
}

}  // namespace

PresentPass::~PresentPass() {
  if (!emptyVao_) return;
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &glowVao_);
  glDeleteBuffers(1, &glowVertexBuffer_);
  GLuint samplers[] = {nearest_, linear_};
  glDeleteSamplers(2, samplers);
}

RenderStatus PresentPass::init() {
  using namespace shaders;
  if (RenderStatus s = withGlow_.build("present with glow", kFullscreenVertex, kPresentGlowFragment); !s) return s;
  withGlow_.use();
  ShaderProgram::set(withGlow_.uniform("uScene"), 0);
  ShaderProgram::set(withGlow_.uniform("uGlow"), 1);
  glowArea_ = withGlow_.uniform("uGlowArea");
  if (RenderStatus s = glowOnly_.build("glow added", kGlowRectVertex, kGlowAddFragment); !s) return s;
  glowOnly_.use();
  ShaderProgram::set(glowOnly_.uniform("uGlow"), 0);
  if (RenderStatus s = flatGlow_.build("flat glow added", kGlowRectVertex, kFlatGlowFragment); !s) return s;
  SLIME_GL(glGenVertexArrays(1, &emptyVao_));
  SLIME_GL(glGenVertexArrays(1, &glowVao_));
  SLIME_GL(glGenBuffers(1, &glowVertexBuffer_));
  SLIME_GL(glBindVertexArray(glowVao_));
  SLIME_GL(glBindBuffer(GL_ARRAY_BUFFER, glowVertexBuffer_));
  SLIME_GL(glEnableVertexAttribArray(0));
  SLIME_GL(glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlowVertex), nullptr));
  SLIME_GL(glEnableVertexAttribArray(1));
  SLIME_GL(glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlowVertex),
                                 reinterpret_cast<const void*>(offsetof(GlowVertex, colour))));
  SLIME_GL(glBindVertexArray(0));
  nearest_ = makeSampler(GL_NEAREST);
  linear_ = makeSampler(GL_LINEAR);
  return RenderStatus::success();
}

void PresentPass::draw(const RenderTarget& scene, const GlowLayer& glow, GLuint outputFramebuffer,
                       PixelRect output) const {
  SLIME_GL(glDisable(GL_SCISSOR_TEST));
  SLIME_GL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
  if (glow.texture && !sameSize(scene, output)) {
    SLIME_GL(glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer));
    drawWithGlow(scene, glow, output);
    return;
  }
  SLIME_GL(glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer()));
  SLIME_GL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, outputFramebuffer));
  SLIME_GL(glBlitFramebuffer(0, 0, scene.width(), scene.height(), output.x, output.y, output.x + output.width,
                             output.y + output.height, GL_COLOR_BUFFER_BIT,
                             sameSize(scene, output) ? GL_NEAREST : GL_LINEAR));
  SLIME_GL(glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer));
  if (glow.texture) addGlow(glow, output);
}

void PresentPass::drawWithGlow(const RenderTarget& scene, const GlowLayer& glow, PixelRect output) const {
  SLIME_GL(glViewport(output.x, output.y, output.width, output.height));
  SLIME_GL(glDisable(GL_DEPTH_TEST));
  SLIME_GL(glDisable(GL_STENCIL_TEST));
  SLIME_GL(glDisable(GL_CULL_FACE));
  SLIME_GL(glDisable(GL_BLEND));
  withGlow_.use();
  ShaderProgram::set(glowArea_, glow.area);
  SLIME_GL(glActiveTexture(GL_TEXTURE1));
  SLIME_GL(glBindTexture(GL_TEXTURE_2D, glow.texture));
  SLIME_GL(glActiveTexture(GL_TEXTURE0));
  SLIME_GL(glBindTexture(GL_TEXTURE_2D, scene.colorTexture()));
  // Nearest at equal size: the same pixels, and half the work of filtering for a software GL.
  SLIME_GL(glBindSampler(0, sameSize(scene, output) ? nearest_ : linear_));
  SLIME_GL(glBindVertexArray(emptyVao_));
  SLIME_GL(glDrawArrays(GL_TRIANGLES, 0, 3));
  SLIME_GL(glBindVertexArray(0));
  SLIME_GL(glBindSampler(0, 0));
}

void PresentPass::addGlow(const GlowLayer& glow, PixelRect output) const {
  SLIME_GL(glViewport(output.x, output.y, output.width, output.height));
  SLIME_GL(glDisable(GL_SCISSOR_TEST));
  SLIME_GL(glDisable(GL_DEPTH_TEST));
  SLIME_GL(glDisable(GL_STENCIL_TEST));
  SLIME_GL(glDisable(GL_CULL_FACE));
  SLIME_GL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
  SLIME_GL(glEnable(GL_BLEND));
  SLIME_GL(glBlendEquation(GL_FUNC_ADD));
  // A plain sum (the glow's alpha is 0, so the picture's alpha stays): the software GL's cheapest
  // blend, a saturating add of bytes. Reading the glow's picture is what costs: a textured
  // rectangle costs the software GL about as much with blending or without, and with a depth
  // buffer on the target or without (as measured, 720p: 3 to 4 ms whole).
  SLIME_GL(glBlendFunc(GL_ONE, GL_ONE));
  glowVertices_.clear();
  const size_t varying = addRects(glow.spots, glow.area, {});
  // Where the glow is one colour, that colour: the software GL blends a flat colour several
  // times faster than it reads a texture for each pixel (a backdrop glowing all over: 0.6 ms
  // instead of 4 at 720p).
  for (const FlatGlow& spot : glow.flatSpots) addRects({&spot.rect, 1}, glow.area, spot.colour);
  if (glowVertices_.empty()) {
    SLIME_GL(glDisable(GL_BLEND));
    return;
  }
  SLIME_GL(glBindVertexArray(glowVao_));
  SLIME_GL(glBindBuffer(GL_ARRAY_BUFFER, glowVertexBuffer_));
  SLIME_GL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(glowVertices_.size() * sizeof(GlowVertex)),
                        glowVertices_.data(), GL_STREAM_DRAW));
  if (varying > 0) {
    glowOnly_.use();
    SLIME_GL(glActiveTexture(GL_TEXTURE0));
    SLIME_GL(glBindTexture(GL_TEXTURE_2D, glow.texture));
    SLIME_GL(glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(varying)));
  }
  if (glowVertices_.size() > varying) {
    flatGlow_.use();
    SLIME_GL(glDrawArrays(GL_TRIANGLES, static_cast<GLint>(varying), static_cast<GLsizei>(glowVertices_.size() - varying)));
  }
  SLIME_GL(glBindVertexArray(0));
  SLIME_GL(glDisable(GL_BLEND));
}

// Two triangles for each rectangle's part inside `area`; the count of vertices so far.
size_t PresentPass::addRects(std::span<const DrawRect> rects, const DrawRect& area, Rgba8 colour) const {
  for (const DrawRect& rect : rects) {
    const DrawRect part = intersection(rect, area);
    if (part.width <= 0 || part.height <= 0) continue;
    const float x0 = part.x, y0 = part.y, x1 = part.x + part.width, y1 = part.y + part.height;
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y0}, {x1, y1}, {x0, y1}})
      glowVertices_.push_back({x, y, colour});
  }
  return glowVertices_.size();
}

}  // namespace platform
