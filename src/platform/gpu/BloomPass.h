#pragma once
// Glow around bright things (highlights on slime, sparkles): the picture is copied at a quarter
// of its size (the one pass that reads all of it) and read back, and the glow is worked out from
// that on the CPU (GlowFilter) at an eighth of the size. The glow is added back by the present
// pass, only over the tiles where it is lit.

#include <span>
#include <vector>

#include "platform/gpu/DrawList.h"
#include "platform/gpu/GlowFilter.h"
#include "platform/gpu/GlowSpots.h"
#include "platform/gpu/PixelRect.h"
#include "platform/gpu/RenderTarget.h"
#include "platform/gpu/Texture.h"

namespace platform {

class BloomPass {
 public:
  // Works out the glow of `scene`'s picture as it is now (the window's own buffer or a texture's);
  // false if it could not.
  bool computeGlow(const RenderTarget& scene, const BloomSettings& settings);
  // An eighth-size picture of the glow at its intensity, alpha 0, to be added over the scene.
  GLuint glowTexture() const { return glow_.id(); }
  // Where that glow is not black (fractions of the picture); empty when nothing glows.
  std::span<const DrawRect> glowSpots() const { return spots_.rects(); }
  // Where it is one colour all over (not among glowSpots()).
  std::span<const FlatGlow> flatGlowSpots() const { return spots_.flatRects(); }

 private:
  RenderStatus ensureTargets(int width, int height);
  bool readQuarterOf(const RenderTarget& scene);

  RenderTarget picture_;  // a quarter of the scene's size
  Texture glow_;          // an eighth
  std::vector<uint8_t> quarterPixels_;
  GlowFilter filter_;
  GlowSpots spots_;
  int sceneWidth_ = 0, sceneHeight_ = 0, glowWidth_ = 0, glowHeight_ = 0;
};

}  // namespace platform
