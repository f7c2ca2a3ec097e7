#include "platform/gpu/BloomPass.h"

#include <SDL2/SDL_log.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "platform/gpu/GlCheck.h"
#include "platform/gpu/shaders/ShaderSources.h"

namespace platform {

namespace {

Vec2 texelOf(int width, int height) { return {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)}; }

// Glow is added over whole tiles of this many eighth-size texels (32 pixels of the picture).
constexpr int kSpotTile = 4;

}  // namespace

BloomPass::~BloomPass() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

RenderStatus BloomPass::init() {
  using namespace shaders;
  if (RenderStatus s = bright_.build("bloom bright", kFullscreenVertex, kBloomBrightFragment); !s) return s;
  if (RenderStatus s = downsample_.build("bloom downsample", kFullscreenVertex, kBloomDownsampleFragment); !s) return s;
  if (RenderStatus s = blur_.build("bloom blur", kFullscreenVertex, kBloomBlurFragment); !s) return s;
  if (RenderStatus s = combine_.build("bloom combine", kFullscreenVertex, kBloomCombineFragment); !s) return s;
  brightThreshold_ = bright_.uniform("uThreshold");
  downsampleTexel_ = downsample_.uniform("uTexel");
  blurStep_ = blur_.uniform("uStep");
  for (const ShaderProgram* p : {&bright_, &downsample_, &blur_}) {
    p->use();
    ShaderProgram::set(p->uniform("uSource"), 0);
  }
  combine_.use();
  ShaderProgram::set(combine_.uniform("uSource"), 0);
  ShaderProgram::set(combine_.uniform("uTight"), 1);
  combineIntensity_ = combine_.uniform("uIntensity");
  combineStep_ = combine_.uniform("uStep");
  SLIME_GL(glGenVertexArrays(1, &emptyVao_));
  return RenderStatus::success();
}

RenderStatus BloomPass::ensureTargets(int width, int height) {
  if (width == sceneWidth_ && height == sceneHeight_ && glow_.valid()) return RenderStatus::success();
  sceneWidth_ = width;
  sceneHeight_ = height;
  // Each level halves the one before, rounding down: a quarter-size texel stands for exactly 4x4
  // pixels of the scene, an eighth-size one for 2x2 quarter-size texels.
  auto level = [&](RenderTarget& t, int divisor) {
    int w = width, h = height;
    for (int d = divisor; d > 1; d /= 2) w /= 2, h /= 2;
    return t.create(std::max(1, w), std::max(1, h), false, TexelOrder::Bgra);
  };
  const std::array<std::pair<RenderTarget*, int>, 5> levels{
      {{&picture_, 4}, {&brightParts_, 4}, {&tight_, 8}, {&wide_, 8}, {&glow_, 8}}};
  for (auto [target, divisor] : levels)
    if (RenderStatus s = level(*target, divisor); !s) return s;
  glowPixels_.resize(static_cast<size_t>(glow_.width()) * static_cast<size_t>(glow_.height()) * 4);
  return RenderStatus::success();
}

// The glow starts from a quarter-size copy of the scene, one blit that lands each texel between
// the middle four of its 4x4 pixels: the only pass that reads the whole picture, and the one way
// to read the window's own buffer. (The software GL reads that buffer slowly: a full-size copy
// of it costs as much as a full-size shader pass; a quarter-size one several small passes.)
bool BloomPass::quarterOf(const RenderTarget& scene) {
  SLIME_GL(glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer()));
  SLIME_GL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture_.framebuffer()));
  SLIME_GL(glBlitFramebuffer(0, 0, picture_.width() * 4, picture_.height() * 4, 0, 0, picture_.width(),
                             picture_.height(), GL_COLOR_BUFFER_BIT, GL_LINEAR));
  return scene.width() >= 4 && scene.height() >= 4;
}

void BloomPass::run(const ShaderProgram& program, const RenderTarget& into, GLuint source) const {
  into.bind();
  program.use();
  SLIME_GL(glActiveTexture(GL_TEXTURE0));
  SLIME_GL(glBindTexture(GL_TEXTURE_2D, source));
  SLIME_GL(glBindVertexArray(emptyVao_));
  SLIME_GL(glDrawArrays(GL_TRIANGLES, 0, 3));
}

// Across, then down while mixing in the tight glow: the finished glow in `glow_`.
void BloomPass::blurAndCombine(float radius, float intensity) const {
  blur_.use();
  const Vec2 texel = texelOf(tight_.width(), tight_.height());
  ShaderProgram::set(blurStep_, Vec2{texel.x * radius, 0});
  run(blur_, wide_, tight_.colorTexture());
  combine_.use();
  ShaderProgram::set(combineStep_, Vec2{0, texel.y * radius});
  ShaderProgram::set(combineIntensity_, intensity);
  SLIME_GL(glActiveTexture(GL_TEXTURE1));
  SLIME_GL(glBindTexture(GL_TEXTURE_2D, tight_.colorTexture()));
  run(combine_, glow_, wide_.colorTexture());
}

// The finished glow read back (an eighth of the size: 160x90 texels at 720p) costs far less
// than the full-size pass it saves where nothing glows; there the glow adds nothing the eye sees.
void BloomPass::findSpots() {
  SLIME_GL(glBindFramebuffer(GL_READ_FRAMEBUFFER, glow_.framebuffer()));
  SLIME_GL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
  SLIME_GL(glReadPixels(0, 0, glow_.width(), glow_.height(), GL_RGBA, GL_UNSIGNED_BYTE, glowPixels_.data()));
  spots_.find(glowPixels_.data(), glow_.width(), glow_.height(), kSpotTile);
}

bool BloomPass::computeGlow(const RenderTarget& scene, const BloomSettings& settings) {
  if (RenderStatus s = ensureTargets(scene.width(), scene.height()); !s) {
    SDL_LogError(SDL_LOG_CATEGORY_RENDER, "render: bloom is off: %s", s.message.c_str());
    return false;
  }
  SLIME_GL(glDisable(GL_DEPTH_TEST));
  SLIME_GL(glDisable(GL_STENCIL_TEST));
  SLIME_GL(glDisable(GL_CULL_FACE));
  SLIME_GL(glDisable(GL_BLEND));
  SLIME_GL(glDisable(GL_SCISSOR_TEST));
  if (!quarterOf(scene)) {
    scene.bind();
    return false;
  }
  SLIME_GL(glDepthMask(GL_FALSE));

  bright_.use();
  ShaderProgram::set(brightThreshold_, std::clamp(settings.threshold, 0.0f, 0.99f));
  run(bright_, brightParts_, picture_.colorTexture());
  // The tight glow is the bright parts averaged over 4x4 quarter-size texels at an eighth of the
  // size, the wide one that blurred; the bilinear step up to the window's size softens both.
  downsample_.use();
  ShaderProgram::set(downsampleTexel_, texelOf(brightParts_.width(), brightParts_.height()));
  run(downsample_, tight_, brightParts_.colorTexture());
  blurAndCombine(std::max(settings.radius, 0.0f), std::max(settings.intensity, 0.0f));
  findSpots();

  SLIME_GL(glActiveTexture(GL_TEXTURE0));
  SLIME_GL(glDepthMask(GL_TRUE));
  scene.bind();
  return true;
}

}  // namespace platform
