#include "platform/gpu/BloomPass.h"

#include <SDL2/SDL_log.h>

#include <algorithm>

#include "platform/gpu/GlCheck.h"

namespace platform {

namespace {

// Glow is added over whole tiles of this many eighth-size texels (32 pixels of the picture).
constexpr int kSpotTile = 4;

}  // namespace

RenderStatus BloomPass::ensureTargets(int width, int height) {
  if (width == sceneWidth_ && height == sceneHeight_ && glow_.valid()) return RenderStatus::success();
  sceneWidth_ = width;
  sceneHeight_ = height;
  // Each size halves the one before, rounding down: a quarter-size texel stands for exactly 4x4
  // pixels of the scene.
  if (RenderStatus s = picture_.create(std::max(1, width / 4), std::max(1, height / 4), false, TexelOrder::Bgra); !s)
    return s;
  glowWidth_ = std::max(1, width / 4 / 2);
  glowHeight_ = std::max(1, height / 4 / 2);
  glow_.createEmpty(glowWidth_, glowHeight_, Texture::Format::Rgba8);
  quarterPixels_.resize(static_cast<size_t>(picture_.width()) * static_cast<size_t>(picture_.height()) * 4);
  return RenderStatus::success();
}

// One blit lands each quarter-size texel between the middle four of its 4x4 pixels: the only
// pass that reads the whole picture, and the one way to read the window's own buffer. (The
// software GL reads that buffer slowly: a full-size copy of it costs as much as a full-size
// shader pass.) Reading it back waits for the picture to be finished.
bool BloomPass::readQuarterOf(const RenderTarget& scene) {
  if (scene.width() < 4 || scene.height() < 4) return false;
  SLIME_GL(glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer()));
  SLIME_GL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture_.framebuffer()));
  SLIME_GL(glBlitFramebuffer(0, 0, picture_.width() * 4, picture_.height() * 4, 0, 0, picture_.width(),
                             picture_.height(), GL_COLOR_BUFFER_BIT, GL_LINEAR));
  SLIME_GL(glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_.framebuffer()));
  SLIME_GL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
  SLIME_GL(glReadPixels(0, 0, picture_.width(), picture_.height(), GL_RGBA, GL_UNSIGNED_BYTE, quarterPixels_.data()));
  return true;
}

bool BloomPass::computeGlow(const RenderTarget& scene, const BloomSettings& settings) {
  if (RenderStatus s = ensureTargets(scene.width(), scene.height()); !s) {
    SDL_LogError(SDL_LOG_CATEGORY_RENDER, "render: bloom is off: %s", s.message.c_str());
    return false;
  }
  SLIME_GL(glDisable(GL_SCISSOR_TEST));
  const bool read = readQuarterOf(scene);
  scene.bind();
  if (!read) return false;
  filter_.run(quarterPixels_.data(), picture_.width(), picture_.height(), glowWidth_, glowHeight_, settings);
  // Rows bottom first, as read back: the glow lies in the texture as the picture does.
  glow_.update(0, 0, glowWidth_, glowHeight_, filter_.glow().data());
  spots_.find(filter_.glow().data(), glowWidth_, glowHeight_, kSpotTile);
  return true;
}

}  // namespace platform
