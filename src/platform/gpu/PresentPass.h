#pragma once
// The last step of a frame: the scene's picture copied to the output (the window, or the
// device's own read-back target), scaled to the output's size, with the bloom's glow added on
// the way. The copy is a framebuffer blit; the glow is then blended on over the tiles where it
// is lit, as it is onto a frame drawn straight into the window. Only a picture scaled on the way
// takes one full-size shader pass that adds the glow as it scales.

#include <span>
#include <vector>

#include "platform/gpu/GlowSpots.h"
#include "platform/gpu/PixelRect.h"
#include "platform/gpu/RenderHandles.h"
#include "platform/gpu/RenderTarget.h"
#include "platform/gpu/ShaderProgram.h"

namespace platform {

struct GlowLayer {
  GLuint texture = 0;  // 0: no bloom this frame; its intensity is in the picture already
  DrawRect area{0, 0, 1, 1};  // where it applies, as a fraction of the picture
  std::span<const DrawRect> spots;  // the parts of the picture where it is not black
  std::span<const FlatGlow> flatSpots;  // parts where it is one colour all over (not among `spots`)
};

class PresentPass {
 public:
  PresentPass() = default;
  ~PresentPass();
  PresentPass(const PresentPass&) = delete;
  PresentPass& operator=(const PresentPass&) = delete;

  RenderStatus init();
  // Fills the whole of `outputFramebuffer` (of size `output`) with the scene's picture.
  void draw(const RenderTarget& scene, const GlowLayer& glow, GLuint outputFramebuffer, PixelRect output) const;
  // Adds the glow onto what the bound framebuffer (of size `output`) holds, only where it shows.
  void addGlow(const GlowLayer& glow, PixelRect output) const;

 private:
  void drawWithGlow(const RenderTarget& scene, const GlowLayer& glow, PixelRect output) const;

  struct GlowVertex {
    float x, y;  // a fraction of the picture
    Rgba8 colour;
  };
  size_t addRects(std::span<const DrawRect> rects, const DrawRect& area, Rgba8 colour) const;

  ShaderProgram withGlow_, glowOnly_, flatGlow_;
  GLint glowArea_ = -1;
  GLuint emptyVao_ = 0;
  GLuint glowVao_ = 0, glowVertexBuffer_ = 0;
  mutable std::vector<GlowVertex> glowVertices_;
  GLuint nearest_ = 0, linear_ = 0;  // samplers for the scene: exact at equal size, smooth when scaled
};

}  // namespace platform
