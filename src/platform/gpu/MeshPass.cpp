/*
 * Turns a mesh item's material into GL state, a shader program and one or two draw calls. init
 * builds the programs and must succeed first; beginCamera then loads the camera's uniforms into
 * all of them and forgets the backdrop, so setBackdrop has to come after it. draw sets depth,
 * culling, blending and textures afresh for each item, so items of different materials can follow
 * one another. A nonzero backdrop switches translucent slime from blending to mixing in its
 * shader.
 */
#include "platform/gpu/MeshPass.h"

#include <initializer_list>

#include "platform/gpu/GlCheck.h"
#include "platform/gpu/shaders/ShaderSources.h"

namespace platform {

namespace {

// Inverse transpose of the upper 3x3, so normals stay perpendicular under non-uniform scale.
void normalMatrixOf(const Mat4& world, float out[9]) {
  // For a scale of (2, 1, 1) a normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the
  // surface direction (1, -1, 0), which becomes (2, -1, 0). Its length is not kept.
  Mat4 it = world.inverse().transposed();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = it.at(r, c);
}

Vec3 rgb(Color c, float scale = 1) { return {c.r * scale, c.g * scale, c.b * scale}; }

}  // namespace

// One list of lookups serves every program: GL gives -1 for a uniform the linked program does not
// use, and ignores writes to it.
RenderStatus MeshPass::Program::build(const char* name, const char* fragment) {
  if (RenderStatus s = shader.build(name, shaders::kMeshVertex, fragment); !s) return s;
  model = shader.uniform("uModel");
  normalMatrix = shader.uniform("uNormalMatrix");
  viewProjection = shader.uniform("uViewProjection");
  color = shader.uniform("uColor");
  toLight = shader.uniform("uToLight");
  toFill = shader.uniform("uToFill");
  lightColor = shader.uniform("uLightColor");
  ambient = shader.uniform("uAmbient");
  cameraPosition = shader.uniform("uCameraPosition");
  gloss = shader.uniform("uGloss");
  translucency = shader.uniform("uTranslucency");
  rim = shader.uniform("uRim");
  rimColor = shader.uniform("uRimColor");
  view = shader.uniform("uView");
  invTargetSize = shader.uniform("uInvTargetSize");
  textureRegion = shader.uniform("uTextureRegion");
  // glUniform writes to the program in use, so it is made current before its samplers are tied to
  // the units that draw binds: 0 for the material's texture, 1 for the backdrop.
  shader.use();
  ShaderProgram::set(shader.uniform("uTexture"), 0);
  ShaderProgram::set(shader.uniform("uBackdrop"), 1);
  return RenderStatus::success();
}

// Uniform values stay with their program, so setting them once per camera is enough however often
// draw switches programs.
void MeshPass::Program::setCamera(const MeshCameraContext& c) const {
  shader.use();
  ShaderProgram::set(viewProjection, c.viewProjection);
  ShaderProgram::set(view, c.view);
  ShaderProgram::set(toLight, c.toLight);
  ShaderProgram::set(toFill, c.toFill);
  ShaderProgram::set(lightColor, rgb(c.lightColor));
  ShaderProgram::set(ambient, rgb(c.ambient));
  ShaderProgram::set(cameraPosition, c.cameraPosition);
}

void MeshPass::Program::setItem(const MeshItem& item) const {
  shader.use();
  ShaderProgram::set(model, item.world);
  float normals[9];
  normalMatrixOf(item.world, normals);
  ShaderProgram::setMat3(normalMatrix, normals);
  const MeshMaterial& m = item.material;
  ShaderProgram::set(color, m.color);
  ShaderProgram::set(gloss, m.gloss);
  ShaderProgram::set(translucency, m.translucency);
  ShaderProgram::set(rim, m.rim);
  ShaderProgram::set(rimColor, m.rimColor);
}

RenderStatus MeshPass::init() {
  if (RenderStatus s = unlit_.build("unlit mesh", shaders::unlitFragment().c_str()); !s) return s;
  if (RenderStatus s = lit_.build("lit mesh", shaders::litFragment().c_str()); !s) return s;
  if (RenderStatus s = slime_.build("slime", shaders::slimeFragment(false).c_str()); !s) return s;
  if (RenderStatus s = seeThroughSlime_.build("see-through slime", shaders::slimeFragment(true).c_str()); !s) return s;
  return depthOnly_.build("depth only", shaders::kDepthOnlyFragment);
}

void MeshPass::beginCamera(const MeshCameraContext& context) {
  for (const Program* p : {&unlit_, &lit_, &slime_, &seeThroughSlime_, &depthOnly_}) p->setCamera(context);
  backdrop_ = 0;
}

void MeshPass::setBackdrop(GLuint texture, int width, int height) {
  backdrop_ = texture;
  seeThroughSlime_.shader.use();
  ShaderProgram::set(seeThroughSlime_.invTargetSize, Vec2{1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)});
}

const MeshPass::Program& MeshPass::programFor(ShadingKind kind, bool seeThrough) const {
  switch (kind) {
    case ShadingKind::Unlit: return unlit_;
    case ShadingKind::Lit: return lit_;
    case ShadingKind::Slime: return seeThrough ? seeThroughSlime_ : slime_;
  }
  return lit_;
}

void MeshPass::applyCulling(const MeshMaterial& material) {
  if (material.doubleSided) {
    SLIME_GL(glDisable(GL_CULL_FACE));
    return;
  }
  SLIME_GL(glEnable(GL_CULL_FACE));
  SLIME_GL(glFrontFace(GL_CW));
  SLIME_GL(glCullFace(GL_BACK));
}

void MeshPass::applyBlending(bool blend) {
  if (!blend) {
    SLIME_GL(glDisable(GL_BLEND));
    return;
  }
  SLIME_GL(glEnable(GL_BLEND));
  // Alpha has its own factors so that coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
  // 0.75, where the colour factors would give 0.5.
  SLIME_GL(glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
}

void MeshPass::drawDepthOnly(const MeshItem& item, const GpuMesh& gpu, size_t detailLevel) {
  depthOnly_.setItem(item);
  ShaderProgram::set(depthOnly_.textureRegion, DrawRect{0, 0, 1, 1});
  // With colour writes off, this pass leaves only the nearest depth behind. They must come back on
  // afterwards, or the colour pass that follows would show nothing.
  SLIME_GL(glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE));
  SLIME_GL(glDepthMask(GL_TRUE));
  gpu.draw(detailLevel);
  SLIME_GL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
  ++drawCalls_;
}

void MeshPass::draw(const MeshItem& item, const GpuMesh& gpu, const TextureLibrary& textures, size_t detailLevel) {
  const MeshMaterial& m = item.material;
  SLIME_GL(glEnable(GL_DEPTH_TEST));
  // Less-or-equal, because after a depth-only pass the colour pass meets the very depths it wrote;
  // a strict less would reject the whole surface.
  SLIME_GL(glDepthFunc(GL_LEQUAL));
  SLIME_GL(glDisable(GL_STENCIL_TEST));
  applyCulling(m);
  const bool translucentSlime = m.transparent && m.shading == ShadingKind::Slime;
  // With the picture behind at hand, slime mixes it in itself: one unblended pass whose depth
  // test keeps only the nearest surface. Without it, slime blends, and a depth-only pass first
  // does that job.
  const bool seeThrough = translucentSlime && backdrop_ != 0;
  if (translucentSlime && !seeThrough) drawDepthOnly(item, gpu, detailLevel);
  applyBlending(m.transparent && !seeThrough);
  // Blended items test depth but do not write it, so they do not hide things drawn later behind
  // them. See-through slime is unblended and writes depth like an opaque item.
  SLIME_GL(glDepthMask(!m.transparent || seeThrough ? GL_TRUE : GL_FALSE));
  if (seeThrough) {
    SLIME_GL(glActiveTexture(GL_TEXTURE1));
    SLIME_GL(glBindTexture(GL_TEXTURE_2D, backdrop_));
  }
  SLIME_GL(glActiveTexture(GL_TEXTURE0));
  SLIME_GL(glBindTexture(GL_TEXTURE_2D, textures.glName(m.texture)));
  const Program& program = programFor(m.shading, seeThrough);
  program.setItem(item);
  ShaderProgram::set(program.textureRegion, textures.region(m.texture));
  gpu.draw(detailLevel);
  ++drawCalls_;
  trianglesDrawn_ += gpu.triangleCount(detailLevel);
  // glClear obeys the depth mask too, so a mask left off would stop the next depth clear from
  // having any effect.
  SLIME_GL(glDepthMask(GL_TRUE));
}

}  // namespace platform
