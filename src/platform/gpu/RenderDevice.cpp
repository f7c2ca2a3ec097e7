#include "platform/gpu/RenderDevice.h"

#include <SDL2/SDL_log.h>

#include <algorithm>

#include "platform/gpu/BloomPass.h"
#include "platform/gpu/CameraRenderer.h"
#include "platform/gpu/GlCheck.h"
#include "platform/gpu/MeshCache.h"
#include "platform/gpu/MeshPass.h"
#include "platform/gpu/ParticleRenderer.h"
#include "platform/gpu/PresentPass.h"
#include "platform/gpu/RenderTarget.h"
#include "platform/gpu/SpriteBatch.h"
#include "platform/gpu/TextRenderer.h"
#include "platform/gpu/UiRenderer.h"

namespace platform {

namespace {

// Meshes not drawn for this long (a scene left behind) give their GPU memory back.
constexpr uint64_t kIdleFramesBeforeEviction = 600;

// Bits of the bound default framebuffer's depth or stencil buffer; 0 when it has none (asking
// a missing buffer's size would be a GL error).
GLint windowBits(GLenum attachment, GLenum sizeQuery) {
  GLint type = GL_NONE, bits = 0;
  SLIME_GL(glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type));
  if (type == GL_NONE) return 0;
  SLIME_GL(glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, sizeQuery, &bits));
  return bits;
}

}  // namespace

struct RenderDevice::Parts {
  TextureLibrary textures;
  FontLibrary fonts;
  SpriteBatch batch;
  MeshCache meshes;
  MeshPass meshRenderer;
  ParticleRenderer particles;
  BloomPass bloom;
  PresentPass present;
  TextRenderer text{fonts};
  RenderTarget scene;
  RenderTarget backdrop;
  RenderTarget output;  // the device's own output, when not presenting to a window
  RenderTarget window;  // the window's framebuffer, for frames drawn straight into it
  CameraRenderer cameras{{textures, batch, meshes, meshRenderer, particles, bloom, backdrop}};
  UiRenderer ui{textures, batch, text};
};

// The parts touch no GL until init(), so textures() and fonts() are safe to call before it.
RenderDevice::RenderDevice() : parts_(std::make_unique<Parts>()) {}
RenderDevice::~RenderDevice() = default;

RenderStatus RenderDevice::init(int width, int height) {
  if (ready_) parts_ = std::make_unique<Parts>();  // starting again: the old GL objects go first
  ready_ = false;
  Parts& p = *parts_;
  p.cameras.setBackdropReuse(backdropReuse_);
  p.textures.init();
  if (RenderStatus s = p.fonts.init(); !s) SDL_LogError(SDL_LOG_CATEGORY_RENDER, "%s", s.message.c_str());
  for (RenderStatus s : {p.batch.init(), p.meshRenderer.init(), p.particles.init(), p.present.init()})
    if (!s) return s;
  p.text.init();
  cameraOrder_.reserve(8);
  sceneWidth_ = sceneHeight_ = 0;
  if (RenderStatus s = resize(width, height); !s) return s;
  if (SLIME_GL_CHECK("RenderDevice::init") != 0) return RenderStatus::failure("render: GL errors while starting");
  ready_ = true;
  return RenderStatus::success();
}

RenderStatus RenderDevice::resize(int width, int height) {
  Parts& p = *parts_;
  if (width == sceneWidth_ && height == sceneHeight_ && (p.scene.valid() || windowOutput_)) return RenderStatus::success();
  sceneWidth_ = width;
  sceneHeight_ = height;
  p.scene.release();
  p.output.release();
  // Presenting to the window, most frames need neither: they are made for the first that does.
  return windowOutput_ ? RenderStatus::success() : ensureSceneTargets();
}

RenderStatus RenderDevice::ensureSceneTargets() {
  Parts& p = *parts_;
  if (!p.scene.valid())
    if (RenderStatus s = p.scene.create(sceneWidth_, sceneHeight_, true); !s) return s;
  if (!windowOutput_ && !p.output.valid()) return p.output.create(sceneWidth_, sceneHeight_, false);
  return RenderStatus::success();
}

void RenderDevice::useWindowOutput(int drawableWidth, int drawableHeight) {
  windowOutput_ = true;
  windowWidth_ = std::max(drawableWidth, 1);
  windowHeight_ = std::max(drawableHeight, 1);
  parts_->window.useWindowFramebuffer(windowWidth_, windowHeight_);
  parts_->output.release();
  parts_->scene.release();
  SLIME_GL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
  windowHasDepthStencil_ = windowBits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) >= 16 &&
                           windowBits(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) >= 8;
}

// Only when the first camera paints every pixel (a window's buffer holds nothing usable from the
// last frame). Bloom reads the window's picture with a blit to a quarter of its size and blends
// its glow on where it is lit.
bool RenderDevice::drawsStraightToWindow(const FrameDrawList& frame) const {
  if (!windowOutput_ || !windowHasDepthStencil_ || cameraOrder_.empty()) return false;
  if (sceneWidth_ != windowWidth_ || sceneHeight_ != windowHeight_) return false;
  const CameraView& first = frame.cameras[cameraOrder_.front()].camera;
  const DrawRect& v = first.viewport;
  return first.clear == ClearMode::ColorAndDepth && v.x <= 0 && v.y <= 0 && v.x + v.width >= 1 && v.y + v.height >= 1;
}

GLuint RenderDevice::outputFramebuffer() const { return windowOutput_ ? 0 : parts_->output.framebuffer(); }

PixelRect RenderDevice::outputArea() const {
  if (windowOutput_) return {0, 0, windowWidth_, windowHeight_};
  return {0, 0, parts_->output.width(), parts_->output.height()};
}

int RenderDevice::width() const { return sceneWidth_; }
int RenderDevice::height() const { return sceneHeight_; }

void RenderDevice::sortCameras(const FrameDrawList& frame) {
  cameraOrder_.clear();
  for (uint32_t i = 0; i < frame.cameras.size(); ++i) cameraOrder_.push_back(i);
  std::sort(cameraOrder_.begin(), cameraOrder_.end(), [&](uint32_t a, uint32_t b) {
    int da = frame.cameras[a].camera.depth, db = frame.cameras[b].camera.depth;
    return da != db ? da < db : a < b;
  });
}

void RenderDevice::countItems(const FrameDrawList& frame) {
  stats_ = {};
  stats_.cameras = static_cast<int>(frame.cameras.size());
  for (const CameraPass& c : frame.cameras) {
    stats_.sprites += static_cast<int>(c.sprites.size());
    stats_.meshes += static_cast<int>(c.meshes.size());
    for (const ParticleBatch& b : c.particles) stats_.particles += static_cast<int>(b.particles.size());
  }
  stats_.uiItems = static_cast<int>(frame.ui.size());
}

void RenderDevice::render(const FrameDrawList& frame) {
  if (!ready_) return;
  Parts& p = *parts_;
  ++frame_;
  p.batch.resetCounters();
  p.meshRenderer.resetCounters();
  p.particles.resetCounters();
  p.cameras.resetCounters();
  countItems(frame);
  p.textures.prepareForFrame();

  sortCameras(frame);
  const bool straight = drawsStraightToWindow(frame);
  if (!straight) {
    if (RenderStatus s = ensureSceneTargets(); !s) {
      SDL_LogError(SDL_LOG_CATEGORY_RENDER, "render: frame skipped: %s", s.message.c_str());
      return;
    }
  }
  const RenderTarget& target = straight ? p.window : p.scene;
  target.bind();
  if (frame.cameras.empty()) {
    // Nothing to show still must not show last frame's picture.
    SLIME_GL(glClearColor(0, 0, 0, 1));
    SLIME_GL(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
  }
  GlowLayer glow;
  for (uint32_t index : cameraOrder_) p.cameras.render(frame.cameras[index], frame.light, target, frame_, glow);

  const PixelRect output = outputArea();
  if (straight) {
    SLIME_GL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    if (glow.texture) p.present.addGlow(glow, output);
  } else {
    p.present.draw(p.scene, glow, outputFramebuffer(), output);
  }
  stats_.straightToWindow = straight;
  p.ui.render(frame.ui, output.width, output.height);
  stats_.drawCalls = p.batch.drawCalls() + p.meshRenderer.drawCalls() + p.particles.drawCalls();
  stats_.meshTriangles = p.meshRenderer.trianglesDrawn();
  stats_.backdropPixels = p.cameras.backdropPixelsCopied();
  if (frame_ % 60 == 0) p.meshes.evictIdle(frame_, kIdleFramesBeforeEviction);
  SLIME_GL_CHECK("RenderDevice::render");
}

bool RenderDevice::readPixels(Image& out) {
  if (!ready_) return false;
  const PixelRect output = outputArea();
  out.resize(output.width, output.height);
  SLIME_GL(glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer()));
  SLIME_GL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
  SLIME_GL(glReadPixels(0, 0, output.width, output.height, GL_RGBA, GL_UNSIGNED_BYTE, out.bytes()));
  // GL's rows start at the bottom; pictures start at the top.
  out.flipVertically();
  uint8_t* bytes = out.bytes();
  for (size_t i = 3, n = static_cast<size_t>(out.width()) * static_cast<size_t>(out.height()) * 4; i < n; i += 4)
    bytes[i] = 255;
  return true;
}

RenderStatus RenderDevice::saveScreenshot(const std::string& path) {
  Image image;
  if (!readPixels(image)) return RenderStatus::failure("render: no picture to save (device not started)");
  return image.writePng(path);
}

TextureLibrary& RenderDevice::textures() { return parts_->textures; }
FontLibrary& RenderDevice::fonts() { return parts_->fonts; }
// A freed mesh's address and version may come back with other vertices: no backdrop copy that
// was made with it can be trusted.
void RenderDevice::releaseMesh(const MeshData* mesh) {
  parts_->meshes.release(mesh);
  parts_->cameras.forgetBackdrops();
}
void RenderDevice::releaseMeshInstance(uint64_t key) {
  parts_->meshes.releaseInstance(key);
  parts_->cameras.forgetBackdrops();
}
void RenderDevice::releaseAllMeshes() {
  parts_->meshes.clear();
  parts_->cameras.forgetBackdrops();
}
void RenderDevice::setBackdropReuse(bool enabled) {
  backdropReuse_ = enabled;
  parts_->cameras.setBackdropReuse(enabled);
}
const DeformedVertices* RenderDevice::deformedVertices(uint64_t key) const {
  return parts_->meshes.deformedVertices(key);
}

}  // namespace platform
