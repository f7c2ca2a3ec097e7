/*
 * Gathers polygons as indexed triangles and sends them to GL when the state or matrix changes,
 * when the arrays would overflow, or when flush is called. State is only remembered by setState
 * and reaches GL inside flush, so other passes may change GL state between draws. The order of use
 * is init once, then begin, setState and addFan as often as needed, and a last flush before
 * anything that must be drawn on top. Triangles keep the order in which they were added.
 */
#include "platform/gpu/SpriteBatch.h"

#include <cstddef>

#include "platform/gpu/GlCheck.h"
#include "platform/gpu/shaders/ShaderSources.h"

namespace platform {

namespace {

// Large enough for a busy screen in one call, small enough to keep each upload modest.
constexpr size_t kMaxVerticesPerDraw = 16384;

// Mask shapes write 1 into the stencil, and later batches compare against that 1 to draw inside or
// outside them. Clearing the stencil between groups of masks is left to the caller.
void applyStencil(StencilUse use) {
  if (use == StencilUse::None) {
    SLIME_GL(glDisable(GL_STENCIL_TEST));
    SLIME_GL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    return;
  }
  SLIME_GL(glEnable(GL_STENCIL_TEST));
  SLIME_GL(glStencilMask(0xFF));
  switch (use) {
    case StencilUse::WriteMask:
      SLIME_GL(glStencilFunc(GL_ALWAYS, 1, 0xFF));
      SLIME_GL(glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE));
      // A mask marks the stencil without showing itself, so colour writes are off until another
      // stencil use turns them on again.
      SLIME_GL(glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE));
      break;
    case StencilUse::InsideMask:
      SLIME_GL(glStencilFunc(GL_EQUAL, 1, 0xFF));
      SLIME_GL(glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP));
      SLIME_GL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
      break;
    case StencilUse::OutsideMask:
      SLIME_GL(glStencilFunc(GL_NOTEQUAL, 1, 0xFF));
      SLIME_GL(glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP));
      SLIME_GL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
      break;
    case StencilUse::None: break;
  }
}

}  // namespace

SpriteBatch::~SpriteBatch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (fullSizeOnly_) glDeleteSamplers(1, &fullSizeOnly_);
}

RenderStatus SpriteBatch::Program::build(const char* name, const char* fragment) {
  if (RenderStatus s = shader.build(name, shaders::kSpriteVertex, fragment); !s) return s;
  viewProjection = shader.uniform("uViewProjection");
  alphaCutoff = shader.uniform("uAlphaCutoff");
  // Uniforms can be set only on the program in use. Unit 0 matches the texture unit that
  // applyState binds to.
  shader.use();
  ShaderProgram::set(shader.uniform("uTexture"), 0);
  return RenderStatus::success();
}

RenderStatus SpriteBatch::init() {
  if (RenderStatus s = sprite_.build("sprite", shaders::kSpriteFragment); !s) return s;
  if (RenderStatus s = mask_.build("sprite mask", shaders::kMaskFragment); !s) return s;
  if (RenderStatus s = text_.build("text", shaders::kTextFragment); !s) return s;

  SLIME_GL(glGenSamplers(1, &fullSizeOnly_));
  // GL_LINEAR without a mipmap mode reads level 0 alone, and a bound sampler overrides the
  // texture's own filter and wrap settings.
  SLIME_GL(glSamplerParameteri(fullSizeOnly_, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
  SLIME_GL(glSamplerParameteri(fullSizeOnly_, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
  SLIME_GL(glSamplerParameteri(fullSizeOnly_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
  SLIME_GL(glSamplerParameteri(fullSizeOnly_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
  SLIME_GL(glGenVertexArrays(1, &vao_));
  SLIME_GL(glGenBuffers(1, &vbo_));
  SLIME_GL(glGenBuffers(1, &ibo_));
  SLIME_GL(glBindVertexArray(vao_));
  SLIME_GL(glBindBuffer(GL_ARRAY_BUFFER, vbo_));
  // The vertex array remembers this index buffer binding, so flush gets it back by binding vao_.
  // The GL_ARRAY_BUFFER binding is not remembered, which is why flush binds vbo_ again.
  SLIME_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_));
  const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
  SLIME_GL(glEnableVertexAttribArray(0));
  SLIME_GL(glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, x))));
  SLIME_GL(glEnableVertexAttribArray(1));
  SLIME_GL(glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, u))));
  SLIME_GL(glEnableVertexAttribArray(2));
  // Normalised bytes reach the shader as 0 to 1, so 255 arrives as 1.0.
  SLIME_GL(glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color))));
  SLIME_GL(glBindVertexArray(0));
  vertices_.reserve(kMaxVerticesPerDraw);
  // A fan of n vertices needs 3 * (n - 2) indices, so three per vertex is enough for a full batch.
  indices_.reserve(kMaxVerticesPerDraw * 3);
  return RenderStatus::success();
}

void SpriteBatch::begin(const Mat4& viewProjection) {
  // Pending triangles belong to the old matrix and must be drawn before it is replaced.
  flush();
  viewProjection_ = viewProjection;
}

void SpriteBatch::setState(const BatchState& state) {
  if (state == state_) return;
  // Must come before the assignment, because flush draws the waiting triangles with state_.
  flush();
  state_ = state;
}

void SpriteBatch::addFan(std::span<const SpriteVertex> vertices) {
  if (vertices.size() < 3) return;
  // Flushing first keeps a fan whole within one draw. A single fan above the limit is still
  // accepted, as the vectors grow and the indices are 32-bit.
  if (vertices_.size() + vertices.size() > kMaxVerticesPerDraw) flush();
  const auto first = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Four vertices starting at index 8 give the triangles 8, 9, 10 and 8, 10, 11.
  for (uint32_t i = 1; i + 1 < vertices.size(); ++i) {
    indices_.push_back(first);
    indices_.push_back(first + i);
    indices_.push_back(first + i + 1);
  }
}

const SpriteBatch::Program& SpriteBatch::programFor(const BatchState& state) const {
  // Text takes precedence over the stencil use, so a text batch never runs the mask program.
  if (state.text) return text_;
  return state.stencil == StencilUse::WriteMask ? mask_ : sprite_;
}

void SpriteBatch::applyState() const {
  const Program& program = programFor(state_);
  program.shader.use();
  ShaderProgram::set(program.viewProjection, viewProjection_);
  ShaderProgram::set(program.alphaCutoff, state_.alphaCutoff);
  SLIME_GL(glActiveTexture(GL_TEXTURE0));
  SLIME_GL(glBindTexture(GL_TEXTURE_2D, state_.texture));
  // Sampler 0 means none, which leaves the texture's own filtering in force.
  SLIME_GL(glBindSampler(0, state_.mipmapped ? 0 : fullSizeOnly_));
  SLIME_GL(glDisable(GL_CULL_FACE));
  // Sprites may be tested against depth but do not write it. Flush leaves depth writes off and
  // blending on, so a pass that needs otherwise has to set them itself.
  SLIME_GL(glDepthMask(GL_FALSE));
  if (state_.depthTest) {
    SLIME_GL(glEnable(GL_DEPTH_TEST));
    SLIME_GL(glDepthFunc(GL_LEQUAL));
  } else {
    SLIME_GL(glDisable(GL_DEPTH_TEST));
  }
  SLIME_GL(glEnable(GL_BLEND));
  // Alpha has its own source factor so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
  // = 0.75, where the colour factors would give 0.5.
  SLIME_GL(glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
  applyStencil(state_.stencil);
}

void SpriteBatch::flush() {
  // With nothing waiting, no GL state is touched and no draw call is counted.
  if (indices_.empty()) return;
  applyState();
  SLIME_GL(glBindVertexArray(vao_));
  SLIME_GL(glBindBuffer(GL_ARRAY_BUFFER, vbo_));
  SLIME_GL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)),
                        vertices_.data(), GL_STREAM_DRAW));
  SLIME_GL(glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                        indices_.data(), GL_STREAM_DRAW));
  SLIME_GL(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr));
  SLIME_GL(glBindVertexArray(0));
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
  // Leave the stencil, colour writes and sampling as most other passes expect them.
  applyStencil(StencilUse::None);
  SLIME_GL(glBindSampler(0, 0));
}

}  // namespace platform
