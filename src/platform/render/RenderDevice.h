#pragma once
// The low-level renderer: takes a FrameDrawList and draws it into its own framebuffer, which is
// then shown in the window or read back as pixels. Needs a current GL ES 3 context (see Window)
// for everything from init() to destruction.
//
//   Window window;  window.create(WindowConfig::offscreenOfSize(640, 360));
//   RenderDevice device;  device.init(640, 360);
//   device.render(frame);  device.saveScreenshot("shot.png");   // or device.presentToWindow(...)

#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Image.h"
#include "platform/render/MeshDeformer.h"
#include "platform/render/RenderStatus.h"
#include "platform/render/TextureLibrary.h"

namespace platform {

struct RenderStats {
  int drawCalls = 0;
  int cameras = 0;
  int sprites = 0;
  int meshes = 0;
  int particles = 0;
  int uiItems = 0;
};

class RenderDevice {
 public:
  RenderDevice();
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Builds every program and the scene target. A missing font is only logged (text then draws
  // nothing); anything else that fails is returned.
  RenderStatus init(int width, int height);
  RenderStatus resize(int width, int height);
  bool ready() const { return ready_; }
  int width() const;
  int height() const;

  void render(const FrameDrawList& frame);
  // Copies the finished picture to the window's framebuffer, scaled to its drawable size.
  void presentToWindow(int drawableWidth, int drawableHeight);
  // The finished picture, top row first, alpha forced opaque. Reuses `out`'s storage.
  bool readPixels(Image& out);
  RenderStatus saveScreenshot(const std::string& path);

  TextureLibrary& textures();
  FontLibrary& fonts();
  // Call when the engine frees a MeshData or a deforming renderer, so its GPU copy goes too.
  void releaseMesh(const MeshData* mesh);
  void releaseMeshInstance(uint64_t instanceKey);
  // The last CPU deformation (blend shapes, skinning) of an instance; key as in MeshItem.
  const DeformedVertices* deformedVertices(uint64_t instanceKey) const;
  const RenderStats& lastFrameStats() const { return stats_; }

 private:
  struct Parts;
  void countItems(const FrameDrawList& frame);
  void sortCameras(const FrameDrawList& frame);

  std::unique_ptr<Parts> parts_;
  std::vector<uint32_t> cameraOrder_;
  RenderStats stats_;
  uint64_t frame_ = 0;
  bool ready_ = false;
};

}  // namespace platform
