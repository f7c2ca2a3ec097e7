#pragma once
// Draws the scene at the end of each frame (frame step 8). The windowed game attaches its
// device and every frame is drawn; headless runs draw nothing, except the one frame a
// screenshot asks for, which an off-screen device renders, or every frame off screen when the
// run asks for it (--draw-every-frame: random play meets the drawing code too). Meshes the scene no longer draws are
// released from the device.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/System.h"
#include "platform/gpu/DrawList.h"

namespace platform {

class World;
class RenderDevice;
class SceneFrameBuilder;

class RenderSystem : public System {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  void render() override;

  // The window's device (null detaches); it must outlive the attachment.
  void attachDevice(RenderDevice* device);
  RenderDevice* device() const { return device_; }
  // The first frame drawn at or after game time `at` is written to path as PNG; then the game quits.
  void requestScreenshot(std::string path, double at);
  bool screenshotPending() const { return screenshot_.has_value(); }
  // False once a screenshot was asked for and could not be written.
  bool screenshotsOk() const { return screenshotsOk_; }
  // The frame last handed to the device.
  const FrameDrawList& lastFrame() const { return frame_; }
  // Draws the scene now with the given device (tests; the screenshot).
  void drawWith(RenderDevice& device);

 private:
  struct Screenshot {
    std::string path;
    double at = 0;
  };
  bool screenshotDue() const;
  void takeScreenshot(RenderDevice& device);
  RenderDevice* offscreenDevice();
  void releaseWhatWent(RenderDevice& device);
  void forgetFreedMeshes();

  World& world_;
  RenderDevice* device_ = nullptr;
  std::unique_ptr<SceneFrameBuilder> builder_;
  RenderDevice* builderDevice_ = nullptr;
  FrameDrawList frame_;
  std::vector<const MeshData*> previousMeshes_, currentMeshes_;
  std::vector<uint64_t> previousInstances_, currentInstances_;
  std::optional<Screenshot> screenshot_;
  bool screenshotsOk_ = true;
  bool drawEveryFrame_ = false;
};

}  // namespace platform
