#pragma once
// Glow around bright things (highlights on slime, sparkles): keep what is above a threshold in
// a quarter-size copy of the picture, average it at an eighth (the tight glow) and blur that (the
// wide glow, a 9-tap blur in five filtered taps per pass); the second blur pass mixes the two into
// the finished glow, at an eighth. The glow is added back by the present pass, only over the tiles
// where it is lit. On a software rasteriser every pass costs, the full-size ones most, and each
// small one waits for the one before: bloom reads the picture once, at a quarter of its size, and
// runs four small passes.

#include <span>
#include <vector>

#include "platform/gpu/DrawList.h"
#include "platform/gpu/GlowSpots.h"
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
  // Works out the glow of `scene`'s picture as it is now (the window's own buffer or a texture's);
  // false if it could not.
  bool computeGlow(const RenderTarget& scene, const BloomSettings& settings);
  // An eighth-size picture of the glow at its intensity, alpha 0, to be added over the scene.
  GLuint glowTexture() const { return glow_.colorTexture(); }
  // Where that glow is not black (fractions of the picture); empty when nothing glows.
  std::span<const DrawRect> glowSpots() const { return spots_.rects(); }
  // Where it is one colour all over (not among glowSpots()).
  std::span<const FlatGlow> flatGlowSpots() const { return spots_.flatRects(); }

 private:
  RenderStatus ensureTargets(int width, int height);
  bool quarterOf(const RenderTarget& scene);
  void run(const ShaderProgram& program, const RenderTarget& into, GLuint source) const;
  void blurAndCombine(float radius, float intensity) const;
  void findSpots();

  ShaderProgram bright_, downsample_, blur_, combine_;
  GLint brightThreshold_ = -1, downsampleTexel_ = -1, blurStep_ = -1, combineIntensity_ = -1, combineStep_ = -1;
  RenderTarget picture_, brightParts_;  // a quarter of the scene's size
  RenderTarget tight_, wide_, glow_;    // an eighth
  GLuint emptyVao_ = 0;
  std::vector<uint8_t> glowPixels_;
  GlowSpots spots_;
  int sceneWidth_ = 0, sceneHeight_ = 0;
};

}  // namespace platform
