/*
 * Draws one camera's pass into its part of the target. The order matters: the area is cleared, the
 * queue is built from the pass, and the mesh, particle and sprite renderers get the camera's
 * matrices before anything is drawn. Opaque meshes come first, then masks fill the stencil, then
 * transparent items are drawn in queue order and tested against it. Sprites collect in a shared
 * batch, which has to be flushed before another renderer draws or the picture is read. Bloom works
 * on the finished picture.
 */
#include "platform/render/CameraRenderer.h"

#include <array>
#include <cmath>

#include "platform/render/GlCheck.h"
#include "platform/render/QuadGeometry.h"

namespace platform {

namespace {

StencilUse stencilFor(MaskInteraction interaction) {
  switch (interaction) {
    case MaskInteraction::None: return StencilUse::None;
    case MaskInteraction::VisibleInsideMask: return StencilUse::InsideMask;
    case MaskInteraction::VisibleOutsideMask: return StencilUse::OutsideMask;
  }
  // Reached for a value outside the enum, which is then drawn unmasked.
  return StencilUse::None;
}

QuadFrame frameOf(const SpriteItem& s) { return {s.world, s.size, s.pivot, s.uv, s.flipX, s.flipY}; }

// The matrix is stored by columns, so its translation sits in elements 12 to 14.
Vec3 translationOf(const Mat4& m) { return {m.m[12], m.m[13], m.m[14]}; }

}  // namespace

PixelRect CameraRenderer::pixelArea(const DrawRect& viewport, int width, int height) {
  // Edges are rounded, not widths, so neighbouring viewports meet without gap or overlap. In a
  // target 101 wide, two halves become 0 to 51 and 51 to 101, where rounding each width would give
  // 51 twice.
  auto px = [](float fraction, int size) { return static_cast<int>(std::lround(clamp01(fraction) * static_cast<float>(size))); };
  const int x0 = px(viewport.x, width), y0 = px(viewport.y, height);
  const int x1 = px(viewport.x + viewport.width, width), y1 = px(viewport.y + viewport.height, height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void CameraRenderer::render(const CameraPass& pass, const DirectionalLight& light, const RenderTarget& target,
                            uint64_t frame) {
  const PixelRect area = pixelArea(pass.camera.viewport, target.width(), target.height());
  if (area.width == 0 || area.height == 0) return;
  target.bind();
  clear(pass.camera, area);
  SLIME_GL(glViewport(area.x, area.y, area.width, area.height));
  queue_.build(pass);
  begin(pass, light);
  drawMeshes(pass, queue_.opaque(), frame);
  drawMasks(pass);
  drawTransparent(pass, frame);
  // The last sprites may still be waiting in the batch, and bloom has to see them.
  r_.batch.flush();
  if (pass.camera.bloom.enabled) r_.bloom.apply(target, pass.camera.bloom, area);
}

void CameraRenderer::clear(const CameraView& camera, PixelRect area) const {
  // glClear ignores the viewport but obeys the scissor box, so this keeps the clear off other
  // cameras' areas. It also obeys the write masks, which is why they are all opened first.
  SLIME_GL(glEnable(GL_SCISSOR_TEST));
  SLIME_GL(glScissor(area.x, area.y, area.width, area.height));
  SLIME_GL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
  SLIME_GL(glDepthMask(GL_TRUE));
  SLIME_GL(glStencilMask(0xFF));
  const Color& c = camera.clearColor;
  SLIME_GL(glClearColor(c.r, c.g, c.b, c.a));
  SLIME_GL(glClearDepthf(1.0f));
  SLIME_GL(glClearStencil(0));
  // The stencil is always cleared: masks belong to the camera that drew them.
  GLbitfield bits = GL_STENCIL_BUFFER_BIT;
  // Nothing keeps colour and depth, ColorAndDepth clears both, and any other mode clears depth but
  // keeps the colour already drawn.
  if (camera.clear != ClearMode::Nothing) bits |= GL_DEPTH_BUFFER_BIT;
  if (camera.clear == ClearMode::ColorAndDepth) bits |= GL_COLOR_BUFFER_BIT;
  SLIME_GL(glClear(bits));
  // The scissor test would otherwise go on clipping later draws to this area.
  SLIME_GL(glDisable(GL_SCISSOR_TEST));
}

void CameraRenderer::begin(const CameraPass& pass, const DirectionalLight& light) {
  // The view matrix is applied first, then the projection.
  const Mat4 viewProjection = pass.camera.projection * pass.camera.view;
  const Mat4 cameraToWorld = pass.camera.view.inverse();
  MeshCameraContext context;
  context.viewProjection = viewProjection;
  context.cameraPosition = translationOf(cameraToWorld);
  // The light's direction is the way it shines, so it is negated to point from the surface to the
  // light.
  context.toLight = (-light.direction).normalized();
  // Up and to the left of the eye, towards the viewer: where a studio's soft box would be.
  context.toFill = cameraToWorld.multiplyVector({-0.45f, 0.55f, -1.0f}).normalized();
  context.lightColor = {light.color.r * light.intensity, light.color.g * light.intensity,
                        light.color.b * light.intensity, 1};
  context.ambient = light.ambient;
  r_.meshRenderer.beginCamera(context);
  r_.particles.beginCamera(viewProjection, pass.camera.view);
  r_.batch.begin(viewProjection);
}

void CameraRenderer::drawMesh(const MeshItem& item, uint64_t frame) {
  const GpuMesh& gpu = r_.meshes.prepare(item, frame);
  r_.meshRenderer.draw(item, gpu, r_.textures);
}

void CameraRenderer::drawMeshes(const CameraPass& pass, const std::vector<QueueEntry>& entries, uint64_t frame) {
  for (const QueueEntry& e : entries) drawMesh(pass.meshes[e.index], frame);
}

void CameraRenderer::drawMasks(const CameraPass& pass) {
  for (uint32_t index : queue_.masks()) {
    const SpriteItem& mask = pass.sprites[index];
    // Masks skip the depth test, so a mask behind an opaque mesh still marks its whole shape. Each
    // uses its own alpha cutoff.
    drawSprite(mask, StencilUse::WriteMask, mask.maskAlphaCutoff, false);
  }
  // The stencil has to be complete before the first masked sprite tests it.
  r_.batch.flush();
}

void CameraRenderer::drawSprite(const SpriteItem& sprite, StencilUse stencil, float cutoff, bool depthTest) {
  // State is set before the quad is added, as it applies to what follows. A missing texture
  // resolves to the white one, so the sprite shows in its plain colour.
  r_.batch.setState({r_.textures.glName(sprite.texture), false, depthTest, stencil, cutoff});
  std::array<SpriteVertex, 4> quad;
  buildFanVertices(frameOf(sprite), toRgba8(sprite.color), kQuadCorners, quad);
  r_.batch.addFan(quad);
}

void CameraRenderer::drawTransparent(const CameraPass& pass, uint64_t frame) {
  for (const QueueEntry& e : queue_.transparent()) {
    switch (e.kind) {
      case QueueItemKind::Sprite: {
        const SpriteItem& s = pass.sprites[e.index];
        // A cutoff of -1 lies below every possible alpha.
        drawSprite(s, stencilFor(s.maskInteraction), -1, true);
        break;
      }
      case QueueItemKind::Mesh:
        // Sprites queued before this mesh are still in the batch. With sprite, mesh, sprite in the
        // queue, drawing without a flush would put the mesh under the first sprite. Particles need
        // the same.
        r_.batch.flush();
        drawMesh(pass.meshes[e.index], frame);
        break;
      case QueueItemKind::Particles:
        r_.batch.flush();
        r_.particles.draw(pass.particles[e.index], r_.textures);
        break;
    }
  }
}

}  // namespace platform
