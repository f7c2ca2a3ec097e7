#pragma once
// Glow around bright things (highlights on slime, sparkles): keep what is above a threshold at
// a quarter of the resolution and blur it there and at an eighth. The glow is added back by the
// present pass: on the way to the screen when the picture is in a texture, or blended straight
// onto the window's buffer. A full-size pass costs a lot on a software rasteriser, so bloom has
// none of its own beyond reading the picture once.

#include "platform/gpu/DrawList.h"
#include "platform/gpu/PixelRect.h"
#include "platform/gpu/RenderTarget.h"
#include "platform/gpu/ShaderProgram.h"

namespace platform {

class BloomPass {
 public:
  BloomPass() = default;
  ~BloomPass();
  BloomPass(const BloomPass&) = delete;
  BloomPass& operator=(const BloomPass&) = delete;

  RenderStatus init();
  // Works out the glow of `scene`'s picture as it is now; false if it could not. The window's
  // own buffer (no texture) is first halved into a texture by a filtered blit: its 2x2 averages
  // are what the bright pass's filtered taps would have read from a full-size picture.
  bool computeGlow(const RenderTarget& scene, const BloomSettings& settings);
  // A quarter-size picture of the glow at its intensity, alpha 0, to be added over the scene.
  GLuint glowTexture() const { return quarterSpare_.colorTexture(); }

 private:
  RenderStatus ensureTargets(int width, int height);
  GLuint sampleableCopyOf(const RenderTarget& scene);
  void run(const ShaderProgram& program, const RenderTarget& into, GLuint source) const;
  void blur(RenderTarget& image, RenderTarget& spare, float radius) const;

  ShaderProgram bright_, downsample_, blur_, combine_;
  GLint brightTexel_ = -1, brightThreshold_ = -1, downsampleTexel_ = -1, blurStep_ = -1, combineIntensity_ = -1;
  RenderTarget quarter_, quarterSpare_, eighth_, eighthSpare_;
  RenderTarget half_;  // made only for pictures in the window's buffer
  GLuint emptyVao_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;
};

}  // namespace platform
