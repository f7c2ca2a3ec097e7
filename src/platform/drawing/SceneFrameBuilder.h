#pragma once
// Turns the live rendering components of the scene into the device's frame: one camera pass per
// live camera (with every sprite, mask, mesh and particle batch), then the user interface and the
// ad overlay over everything. Vectors keep their capacity, so a steady scene allocates nothing.

#include <vector>

#include "platform/drawing/AdOverlayPainter.h"
#include "platform/drawing/FrameStatsOverlay.h"
#include "platform/drawing/PaintTextures.h"
#include "platform/drawing/SpriteTextures.h"
#include "platform/gpu/DrawList.h"

namespace platform {

class Camera;
class RenderDevice;
class Renderer;
struct Material;

class SceneFrameBuilder {
 public:
  explicit SceneFrameBuilder(RenderDevice& device);

  void build(FrameDrawList& frame);
  SpriteTextures& sprites() { return sprites_; }
  // The meshes and deforming instances of the last build, for releasing those that went.
  const std::vector<const MeshData*>& drawnMeshes() const { return drawnMeshes_; }
  const std::vector<uint64_t>& drawnInstances() const { return drawnInstances_; }

 private:
  void gatherWorld(CameraPass& pass);
  void gatherSprites(CameraPass& pass);
  void gatherMasks(CameraPass& pass);
  void gatherMeshes(CameraPass& pass);
  void gatherSkinnedMeshes(CameraPass& pass);
  void gatherParticles(CameraPass& pass);
  void prepareBoneStorage();
  static CameraView viewOf(const Camera& camera);
  MeshMaterial materialOf(const Renderer& renderer);

  const RenderDevice& device_;
  SpriteTextures sprites_;
  PaintTextures paints_;
  AdOverlayPainter ads_;
  FrameStatsOverlay frameStats_;
  std::vector<Mat4> bones_;  // every skinned renderer's bone matrices, end to end
  std::vector<const MeshData*> drawnMeshes_;
  std::vector<uint64_t> drawnInstances_;
};

}  // namespace platform
