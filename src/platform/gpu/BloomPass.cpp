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
  brightTexel_ = bright_.uniform("uTexel");
  brightThreshold_ = bright_.uniform("uThreshold");
  downsampleTexel_ = downsample_.uniform("uTexel");
  blurStep_ = blur_.uniform("uStep");
  for (const ShaderProgram* p : {&bright_, &downsample_, &blur_}) {
    p->use();
    ShaderProgram::set(p->uniform("uSource"), 0);
  }
  combine_.use();
  ShaderProgram::set(combine_.uniform("uTight"), 0);
  ShaderProgram::set(combine_.uniform("uWide"), 1);
  combineIntensity_ = combine_.uniform("uIntensity");
  SLIME_GL(glGenVertexArrays(1, &emptyVao_));
  return RenderStatus::success();
}

RenderStatus BloomPass::ensureTargets(int width, int height) {
  if (width == sceneWidth_ && height == sceneHeight_ && quarter_.valid()) return RenderStatus::success();
  sceneWidth_ = width;
  sceneHeight_ = height;
  auto level = [&](RenderTarget& t, int divisor) {
    return t.create(std::max(1, width / divisor), std::max(1, height / divisor), false);
  };
  const std::array<std::pair<RenderTarget*, int>, 4> levels{
      {{&quarter_, 4}, {&quarterSpare_, 4}, {&eighth_, 8}, {&eighthSpare_, 8}}};
  for (auto [target, divisor] : levels)
    if (RenderStatus s = level(*target, divisor); !s) return s;
  return RenderStatus::success();
}

GLuint BloomPass::sampleableCopyOf(const RenderTarget& scene) {
  if (scene.colorTexture() != 0) return scene.colorTexture();
  const int w = std::max(1, scene.width() / 2), h = std::max(1, scene.height() / 2);
  if (half_.width() != w || half_.height() != h || !half_.valid())
    if (RenderStatus s = half_.create(w, h, false); !s) return 0;
  SLIME_GL(glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer()));
  SLIME_GL(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, half_.framebuffer()));
  SLIME_GL(glBlitFramebuffer(0, 0, w * 2, h * 2, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR));
  return half_.colorTexture();
}

void BloomPass::run(const ShaderProgram& program, const RenderTarget& into, GLuint source) const {
  into.bind();
  program.use();
  SLIME_GL(glActiveTexture(GL_TEXTURE0));
  SLIME_GL(glBindTexture(GL_TEXTURE_2D, source));
  SLIME_GL(glBindVertexArray(emptyVao_));
  SLIME_GL(glDrawArrays(GL_TRIANGLES, 0, 3));
}

void BloomPass::blur(RenderTarget& image, RenderTarget& spare, float radius) const {
  blur_.use();
  Vec2 texel = texelOf(image.width(), image.height());
  ShaderProgram::set(blurStep_, Vec2{texel.x * radius, 0});
  run(blur_, spare, image.colorTexture());
  ShaderProgram::set(blurStep_, Vec2{0, texel.y * radius});
  run(blur_, image, spare.colorTexture());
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
  const GLuint source = sampleableCopyOf(scene);
  if (source == 0) {
    SDL_LogError(SDL_LOG_CATEGORY_RENDER, "render: bloom is off: no texture for the window's picture");
    scene.bind();
    return false;
  }
  SLIME_GL(glDepthMask(GL_FALSE));

  // Straight to a quarter: the bright pass's four filtered taps cover the 4x4 texels that
  // each quarter-size pixel stands for, so no half-size step is needed.
  bright_.use();
  ShaderProgram::set(brightTexel_, texelOf(scene.width(), scene.height()));
  ShaderProgram::set(brightThreshold_, std::clamp(settings.threshold, 0.0f, 0.99f));
  run(bright_, quarter_, source);
  const float radius = std::max(settings.radius, 0.0f);
  blur(quarter_, quarterSpare_, radius);
  downsample_.use();
  ShaderProgram::set(downsampleTexel_, texelOf(quarter_.width(), quarter_.height()));
  run(downsample_, eighth_, quarter_.colorTexture());
  blur(eighth_, eighthSpare_, radius);
  // Tight and wide glow merged at a quarter size, so the full-size pass reads one texture.
  combine_.use();
  ShaderProgram::set(combineIntensity_, std::max(settings.intensity, 0.0f));
  SLIME_GL(glActiveTexture(GL_TEXTURE1));
  SLIME_GL(glBindTexture(GL_TEXTURE_2D, eighth_.colorTexture()));
  run(combine_, quarterSpare_, quarter_.colorTexture());

  SLIME_GL(glActiveTexture(GL_TEXTURE0));
  SLIME_GL(glDepthMask(GL_TRUE));
  scene.bind();
  return true;
}

}  // namespace platform
