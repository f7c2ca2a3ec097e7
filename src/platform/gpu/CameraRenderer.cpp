#include "platform/gpu/CameraRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/gpu/GlCheck.h"
#include "platform/gpu/QuadGeometry.h"
#include "platform/gpu/ScreenScale.h"

namespace platform {

namespace {

StencilUse stencilFor(MaskInteraction interaction) {
  switch (interaction) {
    case MaskInteraction::None: return StencilUse::None;
    case MaskInteraction::VisibleInsideMask: return StencilUse::InsideMask;
    case MaskInteraction::VisibleOutsideMask: return StencilUse::OutsideMask;
  }
  return StencilUse::None;
}

QuadFrame frameOf(const SpriteItem& s, DrawRect region) { return {s.world, s.size, s.pivot, s.uv, s.flipX, s.flipY, region}; }

// Triangles shorter than this on screen cost a software rasteriser much more than they show:
// it shades whole 4x4 pixel blocks around each one. Big meshes drawn small use coarser levels.
constexpr float kMinEdgePixels = 12.0f;

// A sprite drawn with more texels than this per pixel samples its texture's smaller copies;
// closer to its own size, plain filtering of the full picture looks the same and costs less.
constexpr float kMipmapAboveTexelsPerPixel = 1.5f;

}  // namespace

PixelRect CameraRenderer::pixelArea(const DrawRect& viewport, int width, int height) {
  auto px = [](float fraction, int size) { return static_cast<int>(std::lround(clamp01(fraction) * static_cast<float>(size))); };
  const int x0 = px(viewport.x, width), y0 = px(viewport.y, height);
  const int x1 = px(viewport.x + viewport.width, width), y1 = px(viewport.y + viewport.height, height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void CameraRenderer::render(const CameraPass& pass, const DirectionalLight& light, const RenderTarget& target,
                            uint64_t frame, GlowLayer& glow) {
  const PixelRect area = pixelArea(pass.camera.viewport, target.width(), target.height());
  if (area.width == 0 || area.height == 0) return;
  target.bind();
  target_ = &target;
  camera_ = &pass.camera;
  light_ = &light;
  area_ = area;
  cameraSlot_ = frame == frame_ ? cameraSlot_ + 1 : 0;
  frame_ = frame;
  backdropCaptured_ = false;
  clear(pass.camera, area);
  SLIME_GL(glViewport(area.x, area.y, area.width, area.height));
  queue_.build(pass);
  // A camera that keeps the depth it was given, or draws opaque meshes, has depth to test against.
  depthWritten_ = pass.camera.clear == ClearMode::Nothing || !queue_.opaque().empty();
  begin(pass, light);
  drawMeshes(pass, queue_.opaque(), frame);
  drawMasks(pass);
  drawTransparent(pass, frame);
  r_.batch.flush();
  const BloomSettings& bloom = pass.camera.bloom;
  if (bloom.enabled && r_.bloom.computeGlow(target, bloom)) {
    const DrawRect& v = pass.camera.viewport;
    glow = {r_.bloom.glowTexture(), {v.x, v.y, v.width, v.height}, r_.bloom.glowSpots(), r_.bloom.flatGlowSpots()};
  }
}

void CameraRenderer::clear(const CameraView& camera, PixelRect area) const {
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
  if (camera.clear != ClearMode::Nothing) bits |= GL_DEPTH_BUFFER_BIT;
  if (camera.clear == ClearMode::ColorAndDepth) bits |= GL_COLOR_BUFFER_BIT;
  SLIME_GL(glClear(bits));
  SLIME_GL(glDisable(GL_SCISSOR_TEST));
}

void CameraRenderer::begin(const CameraPass& pass, const DirectionalLight& light) {
  const Mat4 viewProjection = pass.camera.projection * pass.camera.view;
  const Mat4 cameraToWorld = pass.camera.view.inverse();
  MeshCameraContext context;
  context.view = pass.camera.view;
  context.viewProjection = viewProjection;
  context.cameraPosition = cameraToWorld.translationPart();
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
  if (outsideView(item, gpu)) return;
  r_.meshRenderer.draw(item, gpu, r_.textures, detailLevelOf(item, gpu));
}

// A mesh wholly beyond one side of the view draws no pixel, but the software GL would still run
// its vertices and set up its draw on the main thread (the lab's piping bags wait off the screen).
bool CameraRenderer::outsideView(const MeshItem& item, const GpuMesh& gpu) const {
  const Mat4 mvp = camera_->projection * camera_->view * item.world;
  const Vec3 lo = gpu.boundsMin(), hi = gpu.boundsMax();
  unsigned outsideAll = 0x3F;  // one bit a clip plane: left, right, bottom, top, near, far
  for (int corner = 0; corner < 8 && outsideAll != 0; ++corner) {
    const Vec4 c = mvp * Vec4{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z, 1};
    const unsigned outside = (c.x < -c.w ? 1u : 0u) | (c.x > c.w ? 2u : 0u) | (c.y < -c.w ? 4u : 0u) |
                             (c.y > c.w ? 8u : 0u) | (c.z < -c.w ? 16u : 0u) | (c.z > c.w ? 32u : 0u);
    outsideAll &= outside;
  }
  return outsideAll != 0;
}

size_t CameraRenderer::detailLevelOf(const MeshItem& item, const GpuMesh& gpu) const {
  if (gpu.detailLevelCount() <= 1) return 0;
  const float pixelsPerUnit = pixelsPerMeshUnit(camera_->projection, camera_->view, item.world, gpu.boundsMin(),
                                                gpu.boundsMax(), area_.height);
  return gpu.detailLevelFor(pixelsPerUnit, kMinEdgePixels);
}

// Once per camera, just before its first translucent slime. Slimes drawn later by the same
// camera see the picture as it was then (not each other): one copy per camera, not per slime,
// and only of the part of the screen they cover; none when last frame's copy still holds it.
void CameraRenderer::captureBackdrop(const CameraPass& pass, size_t transparentBeforeSlime) {
  backdropCaptured_ = true;
  const RenderTarget& target = *target_;
  RenderTarget& copy = r_.backdrop;
  if (copy.width() != target.width() || copy.height() != target.height()) {
    backdropReuse_.forgetAll();
    if (RenderStatus s = copy.create(target.width(), target.height(), false); !s) return;
  }
  const PixelRect region = translucentSlimeRegion(pass);
  if (region.width > 0 && region.height > 0) {
    backdropReuse_.describe(cameraSlot_, {target, pass, *light_, queue_, transparentBeforeSlime, r_.textures});
    if (!backdropReuse_.reusable(region)) {
      const PixelRect copied = backdropReuse_.enabled() ? BackdropReuse::withMargin(region, area_, target.height()) : region;
      SLIME_GL(glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer()));
      SLIME_GL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.framebuffer()));
      const int x0 = copied.x, y0 = copied.y, x1 = copied.x + copied.width, y1 = copied.y + copied.height;
      SLIME_GL(glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST));
      SLIME_GL(glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer()));
      backdropPixels_ += static_cast<size_t>(copied.width) * static_cast<size_t>(copied.height);
      backdropReuse_.copied(copied);
    }
  }
  r_.meshRenderer.setBackdrop(copy.colorTexture(), copy.width(), copy.height());
}

// The screen box of every translucent slime in the pass that shows in the camera's area, widened
// by the furthest the slime shader bends its view of the backdrop, clipped to that area. A slime
// wholly outside it (a bag of slime colour carried off the side) draws no pixel and needs no copy.
PixelRect CameraRenderer::translucentSlimeRegion(const CameraPass& pass) {
  const Mat4 viewProjection = pass.camera.projection * pass.camera.view;
  float x0 = 1, y0 = 1, x1 = -1, y1 = -1;  // in clip space, the union of the boxes that show
  for (const QueueEntry& e : queue_.transparent()) {
    if (e.kind != QueueItemKind::Mesh) continue;
    const MeshItem& item = pass.meshes[e.index];
    if (item.material.shading != ShadingKind::Slime) continue;
    const GpuMesh& gpu = r_.meshes.prepare(item, frame_);
    const Mat4 mvp = viewProjection * item.world;
    const Vec3 lo = gpu.boundsMin(), hi = gpu.boundsMax();
    constexpr float kFar = std::numeric_limits<float>::max();
    float bx0 = kFar, by0 = kFar, bx1 = -kFar, by1 = -kFar;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec4 clip = mvp * Vec4{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z, 1};
      if (clip.w <= 1e-4f) return area_;  // reaches behind the eye: copy everything
      bx0 = std::min(bx0, clip.x / clip.w);
      by0 = std::min(by0, clip.y / clip.w);
      bx1 = std::max(bx1, clip.x / clip.w);
      by1 = std::max(by1, clip.y / clip.w);
    }
    if (bx1 < -1 || bx0 > 1 || by1 < -1 || by0 > 1) continue;
    x0 = std::min(x0, std::max(bx0, -1.0f));
    y0 = std::min(y0, std::max(by0, -1.0f));
    x1 = std::max(x1, std::min(bx1, 1.0f));
    y1 = std::max(y1, std::min(by1, 1.0f));
  }
  if (x0 > x1 || y0 > y1) return {area_.x, area_.y, 0, 0};
  // The shader bends by up to 0.065 of the target; 0.07 keeps every sample inside the copy.
  const float padX = 0.07f * static_cast<float>(target_->width()), padY = 0.07f * static_cast<float>(target_->height());
  auto toPixels = [](float ndc, int start, int size) { return static_cast<float>(start) + (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
  const int left = std::max(area_.x, static_cast<int>(toPixels(x0, area_.x, area_.width) - padX));
  const int bottom = std::max(area_.y, static_cast<int>(toPixels(y0, area_.y, area_.height) - padY));
  const int right = std::min(area_.x + area_.width, static_cast<int>(toPixels(x1, area_.x, area_.width) + padX) + 1);
  const int top = std::min(area_.y + area_.height, static_cast<int>(toPixels(y1, area_.y, area_.height) + padY) + 1);
  return {left, bottom, std::max(0, right - left), std::max(0, top - bottom)};
}

void CameraRenderer::drawMeshes(const CameraPass& pass, const std::vector<QueueEntry>& entries, uint64_t frame) {
  for (const QueueEntry& e : entries) drawMesh(pass.meshes[e.index], frame);
}

void CameraRenderer::drawMasks(const CameraPass& pass) {
  for (uint32_t index : queue_.masks()) {
    const SpriteItem& mask = pass.sprites[index];
    drawSprite(mask, StencilUse::WriteMask, mask.maskAlphaCutoff, false);
  }
  r_.batch.flush();
}

bool CameraRenderer::shrinksItsTexture(const SpriteItem& sprite) const {
  const Vec2 texels = r_.textures.size(sprite.texture);
  const Vec3 half{sprite.size.x * 0.5f, sprite.size.y * 0.5f, 0};
  const float pixelsPerUnit = pixelsPerMeshUnit(camera_->projection, camera_->view, sprite.world, -half, half, area_.height);
  const float pixels = std::max(sprite.size.x, sprite.size.y) * pixelsPerUnit;
  return std::max(texels.x, texels.y) > kMipmapAboveTexelsPerPixel * pixels;
}

void CameraRenderer::drawSprite(const SpriteItem& sprite, StencilUse stencil, float cutoff, bool depthTest) {
  r_.batch.setState({r_.textures.glName(sprite.texture), false, depthTest, stencil, cutoff, shrinksItsTexture(sprite)});
  std::array<SpriteVertex, 4> quad;
  buildFanVertices(frameOf(sprite, r_.textures.region(sprite.texture)), toRgba8(sprite.color), kQuadCorners, quad);
  r_.batch.addFan(quad);
}

void CameraRenderer::drawTransparent(const CameraPass& pass, uint64_t frame) {
  const std::vector<QueueEntry>& entries = queue_.transparent();
  for (size_t i = 0; i < entries.size(); ++i) {
    const QueueEntry& e = entries[i];
    switch (e.kind) {
      case QueueItemKind::Sprite: {
        const SpriteItem& s = pass.sprites[e.index];
        drawSprite(s, stencilFor(s.maskInteraction), 0, depthWritten_);
        break;
      }
      case QueueItemKind::Mesh: {
        r_.batch.flush();
        const MeshItem& item = pass.meshes[e.index];
        if (item.material.shading == ShadingKind::Slime && !backdropCaptured_) captureBackdrop(pass, i);
        drawMesh(item, frame);
        // Slime keeps only its nearest surface, through the depth buffer.
        if (item.material.shading == ShadingKind::Slime) depthWritten_ = true;
        break;
      }
      case QueueItemKind::Particles:
        r_.batch.flush();
        r_.particles.draw(pass.particles[e.index], r_.textures, depthWritten_);
        break;
    }
  }
}

}  // namespace platform
