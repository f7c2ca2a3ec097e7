/*
 * Expands each particle into four vertices that share its centre, size, tint and rotation, then
 * uploads a batch and draws it as indexed triangles. init() must succeed first, and beginCamera()
 * must run before the draws of each view, since it loads the matrices and axes that draw() relies
 * on. A valid texture handle selects the textured program; otherwise the soft dot program draws
 * the batch. Both programs share one vertex array, one corner buffer and one index buffer.
 */
#include "platform/gpu/ParticleRenderer.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <initializer_list>

#include "platform/gpu/GlCheck.h"
#include "platform/gpu/shaders/ShaderSources.h"

namespace platform {

namespace {

constexpr GLuint kCorner = 0, kCenterSize = 1, kTint = 2, kRotation = 3;

// The first three entries of a view matrix row are a camera axis in world space; normalizing drops
// any scale, which would otherwise resize the particles.
Vec3 row(const Mat4& m, int r) { return Vec3{m.at(r, 0), m.at(r, 1), m.at(r, 2)}.normalized(); }

}  // namespace

ParticleRenderer::~ParticleRenderer() {
  // Without a vertex array init() never got as far as making GL objects, so no GL call is made.
  if (!vao_) return;
  glDeleteVertexArrays(1, &vao_);
  GLuint buffers[] = {corners_, quadIndices_};
  glDeleteBuffers(2, buffers);
}

RenderStatus ParticleRenderer::Program::build(const char* name, const char* fragment) {
  if (RenderStatus s = shader.build(name, shaders::kParticleVertex, fragment); !s) return s;
  viewProjection = shader.uniform("uViewProjection");
  cameraRight = shader.uniform("uCameraRight");
  cameraUp = shader.uniform("uCameraUp");
  textureRegion = shader.uniform("uTextureRegion");
  shader.use();
  // Samplers read unit 0, the unit draw() binds to; a program keeps its uniform values, so once is
  // enough.
  ShaderProgram::set(shader.uniform("uTexture"), 0);
  return RenderStatus::success();
}

RenderStatus ParticleRenderer::init() {
  if (RenderStatus s = textured_.build("particles", shaders::kSpriteFragment); !s) return s;
  if (RenderStatus s = softDot_.build("soft particles", shaders::kSoftDotFragment); !s) return s;

  SLIME_GL(glGenVertexArrays(1, &vao_));
  SLIME_GL(glGenBuffers(1, &corners_));
  SLIME_GL(glGenBuffers(1, &quadIndices_));
  SLIME_GL(glBindVertexArray(vao_));
  SLIME_GL(glBindBuffer(GL_ARRAY_BUFFER, corners_));
  // The vertex array records this index buffer binding, so it must be bound already.
  SLIME_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_));
  const auto stride = static_cast<GLsizei>(sizeof(GpuCorner));
  auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
  SLIME_GL(glEnableVertexAttribArray(kCorner));
  SLIME_GL(glVertexAttribPointer(kCorner, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuCorner, cornerX))));
  SLIME_GL(glEnableVertexAttribArray(kCenterSize));
  SLIME_GL(glVertexAttribPointer(kCenterSize, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuCorner, x))));
  SLIME_GL(glEnableVertexAttribArray(kTint));
  // Normalized: a colour byte of 255 reaches the shader as 1.0.
  SLIME_GL(glVertexAttribPointer(kTint, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuCorner, color))));
  SLIME_GL(glEnableVertexAttribArray(kRotation));
  SLIME_GL(glVertexAttribPointer(kRotation, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuCorner, rotation))));
  SLIME_GL(glBindVertexArray(0));
  ensureQuadIndices(4096);
  scratch_.reserve(4096 * 4);
  return RenderStatus::success();
}

// Two triangles per quad over its corners: lower left, lower right, upper left, upper right.
void ParticleRenderer::ensureQuadIndices(size_t particles) {
  if (particles <= quadIndexCapacity_) return;
  // At least doubling keeps rebuilds rare: from 4096, a batch of 5000 gives 8192, while one of
  // 10000 gives exactly 10000.
  const size_t capacity = std::max(particles, quadIndexCapacity_ * 2);
  indexScratch_.resize(capacity * 6);
  for (size_t i = 0; i < capacity; ++i) {
    // Particle 1 starts at vertex 4 and gets indices 4, 5, 6, 6, 5, 7.
    const auto first = static_cast<uint32_t>(i * 4);
    const uint32_t quad[6] = {first, first + 1, first + 2, first + 2, first + 1, first + 3};
    std::copy(std::begin(quad), std::end(quad), indexScratch_.begin() + static_cast<std::ptrdiff_t>(i * 6));
  }
  // Binding the vertex array also brings back its index buffer, which the upload then fills.
  SLIME_GL(glBindVertexArray(vao_));
  SLIME_GL(glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
                        indexScratch_.data(), GL_STATIC_DRAW));
  SLIME_GL(glBindVertexArray(0));
  quadIndexCapacity_ = capacity;
}

void ParticleRenderer::beginCamera(const Mat4& viewProjection, const Mat4& view) {
  // Uniforms belong to a program, and draw() chooses one per batch, so both need the camera.
  for (const Program* p : {&textured_, &softDot_}) {
    p->shader.use();
    ShaderProgram::set(p->viewProjection, viewProjection);
    ShaderProgram::set(p->cameraRight, row(view, 0));
    ShaderProgram::set(p->cameraUp, row(view, 1));
    ShaderProgram::set(p->textureRegion, DrawRect{0, 0, 1, 1});
  }
}

void ParticleRenderer::draw(const ParticleBatch& batch, const TextureLibrary& textures, bool depthTest) {
  if (batch.particles.empty()) return;
  constexpr float kCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
  ensureQuadIndices(batch.particles.size());
  scratch_.resize(batch.particles.size() * 4);
  for (size_t i = 0; i < batch.particles.size(); ++i) {
    const ParticleInstance& p = batch.particles[i];
    const Rgba8 color = toRgba8(p.color);
    // The corner order must match the index pattern in ensureQuadIndices().
    for (size_t k = 0; k < 4; ++k)
      scratch_[i * 4 + k] = {kCorners[k][0], kCorners[k][1], p.position.x, p.position.y, p.position.z, p.size, color,
                             p.rotation};
  }
  if (batch.texture.valid()) {
    textured_.shader.use();
    ShaderProgram::set(textured_.textureRegion, textures.region(batch.texture));
    SLIME_GL(glActiveTexture(GL_TEXTURE0));
    SLIME_GL(glBindTexture(GL_TEXTURE_2D, textures.glName(batch.texture)));
  } else {
    softDot_.shader.use();
  }
  if (depthTest) {
    SLIME_GL(glEnable(GL_DEPTH_TEST));
    SLIME_GL(glDepthFunc(GL_LEQUAL));
  } else {
    SLIME_GL(glDisable(GL_DEPTH_TEST));
  }
  // Particles test against depth but don't write it, so overlapping ones still blend. Depth writes
  // are turned back on at the end; the other state stays as set here.
  SLIME_GL(glDepthMask(GL_FALSE));
  SLIME_GL(glDisable(GL_CULL_FACE));
  SLIME_GL(glDisable(GL_STENCIL_TEST));
  SLIME_GL(glEnable(GL_BLEND));
  // Additive leaves the target's alpha alone; the other mode accumulates coverage, so 0.5 over 0.5
  // gives 0.75.
  if (batch.blend == ParticleBlend::Additive)
    SLIME_GL(glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE));
  else
    SLIME_GL(glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
  SLIME_GL(glBindBuffer(GL_ARRAY_BUFFER, corners_));
  SLIME_GL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(GpuCorner)),
                        scratch_.data(), GL_STREAM_DRAW));
  SLIME_GL(glBindVertexArray(vao_));
  // The index buffer may cover more particles than this batch, so the count comes from the batch.
  SLIME_GL(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.particles.size() * 6), GL_UNSIGNED_INT, nullptr));
  SLIME_GL(glBindVertexArray(0));
  SLIME_GL(glDepthMask(GL_TRUE));
  ++drawCalls_;
}

}  // namespace platform
