#pragma once
// Draws one camera's items into the bound scene target: clear, opaque meshes, masks into the
// stencil, the sorted transparent queue; then the bloom's glow if the camera has it (added to
// the picture by the present pass).

#include "platform/gpu/BackdropReuse.h"
#include "platform/gpu/BloomPass.h"
#include "platform/gpu/DrawList.h"
#include "platform/gpu/MeshCache.h"
#include "platform/gpu/MeshPass.h"
#include "platform/gpu/ParticleRenderer.h"
#include "platform/gpu/PresentPass.h"
#include "platform/gpu/RenderQueue.h"
#include "platform/gpu/RenderTarget.h"
#include "platform/gpu/SpriteBatch.h"
#include "platform/gpu/TextureLibrary.h"

namespace platform {

struct RenderResources {
  TextureLibrary& textures;
  SpriteBatch& batch;
  MeshCache& meshes;
  MeshPass& meshRenderer;
  ParticleRenderer& particles;
  BloomPass& bloom;
  RenderTarget& backdrop;  // a copy of the picture so far, seen through translucent slime
};

class CameraRenderer {
 public:
  explicit CameraRenderer(RenderResources resources) : r_(resources) {}
  // Sets `glow` when the camera has bloom.
  void render(const CameraPass& pass, const DirectionalLight& light, const RenderTarget& target, uint64_t frame,
              GlowLayer& glow);

  static PixelRect pixelArea(const DrawRect& viewport, int width, int height);
  // Pixels copied for translucent slime to see through since the last reset.
  size_t backdropPixelsCopied() const { return backdropPixels_; }
  void resetCounters() { backdropPixels_ = 0; }
  // Whether a camera may keep last frame's backdrop copy when nothing behind its slime changed.
  void setBackdropReuse(bool enabled) { backdropReuse_.setEnabled(enabled); }
  bool backdropReuse() const { return backdropReuse_.enabled(); }
  // Call when a mesh is freed: a new one may come at its address with the same version.
  void forgetBackdrops() { backdropReuse_.forgetAll(); }

 private:
  void clear(const CameraView& camera, PixelRect area) const;
  void begin(const CameraPass& pass, const DirectionalLight& light);
  void drawMeshes(const CameraPass& pass, const std::vector<QueueEntry>& entries, uint64_t frame);
  void drawMasks(const CameraPass& pass);
  void drawTransparent(const CameraPass& pass, uint64_t frame);
  void drawSprite(const SpriteItem& sprite, StencilUse stencil, float cutoff, bool depthTest);
  void drawMesh(const MeshItem& item, uint64_t frame);
  size_t detailLevelOf(const MeshItem& item, const GpuMesh& gpu) const;
  bool outsideView(const MeshItem& item, const GpuMesh& gpu) const;
  bool shrinksItsTexture(const SpriteItem& sprite) const;
  void captureBackdrop(const CameraPass& pass, size_t transparentBeforeSlime);
  PixelRect translucentSlimeRegion(const CameraPass& pass);

  RenderResources r_;
  RenderQueue queue_;
  const RenderTarget* target_ = nullptr;
  const CameraView* camera_ = nullptr;
  const DirectionalLight* light_ = nullptr;
  // Whether anything drawn so far by this camera left depth that later items must respect;
  // until then sprites and particles skip the depth test (a software GL runs faster without).
  bool depthWritten_ = false;
  PixelRect area_;
  uint64_t frame_ = 0;
  uint32_t cameraSlot_ = 0;  // this camera's place in the frame's drawing order
  bool backdropCaptured_ = false;
  size_t backdropPixels_ = 0;
  BackdropReuse backdropReuse_;
};

}  // namespace platform
