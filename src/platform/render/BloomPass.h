#pragma once
// Glow around bright things (highlights on slime, sparkles): keep what is above a threshold at
// a quarter of the resolution, blur it there and at an eighth, and add both back over the
// picture. Every full-size pass is costly on a software rasteriser: there are two (the bright
// pass reads the picture, the composite adds to it); the rest works on small targets.

#include "platform/render/DrawList.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShaderProgram.h"

namespace platform {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

class BloomPass {
 public:
  BloomPass() = default;
  ~BloomPass();
  BloomPass(const BloomPass&) = delete;
  BloomPass& operator=(const BloomPass&) = delete;

  RenderStatus init();
  // Adds the glow of `scene`'s picture back into `scene`, within `area` only.
  void apply(const RenderTarget& scene, const BloomSettings& settings, PixelRect area);

 private:
  RenderStatus ensureTargets(int width, int height);
  void run(const ShaderProgram& program, const RenderTarget& into, GLuint source) const;
  void blur(RenderTarget& image, RenderTarget& spare, float radius) const;

  ShaderProgram bright_, downsample_, blur_, combine_, composite_;
  GLint brightTexel_ = -1, brightThreshold_ = -1, downsampleTexel_ = -1, blurStep_ = -1, intensity_ = -1;
  RenderTarget quarter_, quarterSpare_, eighth_, eighthSpare_;
  GLuint emptyVao_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;
};

}  // namespace platform
