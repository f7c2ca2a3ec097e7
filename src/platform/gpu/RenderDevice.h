#pragma once
// The low-level renderer: takes a FrameDrawList, draws the cameras into its scene target (of
// the size given to init/resize), then presents that picture, scaled and with bloom's glow, to
// the output and draws the UI there at the output's own resolution. The output is the device's
// own framebuffer (read back for tests and screenshots) or, after useWindowOutput(), the
// window's. Needs a current GL ES 3 context (see Window) from init() to destruction: destroy
// the device before the window.
//
//   Window window;  window.create(config);
//   RenderDevice device;  device.init(window.drawableWidth(), window.drawableHeight());
//   device.useWindowOutput(window.drawableWidth(), window.drawableHeight());
//   each frame: device.render(frame); window.swapBuffers();
//
// Rendering the world at a lower size than the window (init with a smaller size) is the way to
// trade sharpness for speed; UI stays sharp either way.

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/DrawList.h"
#include "platform/gpu/FontLibrary.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/MeshSkinner.h"
#include "platform/gpu/PixelRect.h"
#include "platform/gpu/RenderStatus.h"
#include "platform/gpu/TextureLibrary.h"

namespace platform {

struct RenderStats {
  int drawCalls = 0;
  int cameras = 0;
  int sprites = 0;
  int meshes = 0;
  size_t meshTriangles = 0;  // drawn, after choosing each mesh's detail level
  size_t backdropPixels = 0;  // copied for translucent slime to see through
  int particles = 0;
  int uiItems = 0;
  bool straightToWindow = false;  // drawn into the window's buffer with no copy at the end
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
  // New scene size; with the device's own output, the output follows it.
  RenderStatus resize(int width, int height);
  // Present to the window's framebuffer from now on, at its drawable size (call again when it
  // changes). UI coordinates are that framebuffer's pixels. When the window has depth and
  // stencil and is the scene's size, frames whose first camera paints every pixel are drawn
  // straight into it, saving a full-screen copy; the device's own scene and output pictures are
  // then made only for a frame that needs them.
  void useWindowOutput(int drawableWidth, int drawableHeight);
  bool ready() const { return ready_; }
  int width() const;
  int height() const;

  void render(const FrameDrawList& frame);
  // The finished picture as presented (world and UI), top row first, opaque. Reuses `out`.
  bool readPixels(Image& out);
  RenderStatus saveScreenshot(const std::string& path);

  TextureLibrary& textures();
  FontLibrary& fonts();
  // Call when the engine frees a MeshData or a deforming renderer, so its GPU copy goes too.
  void releaseMesh(const MeshData* mesh);
  void releaseMeshInstance(uint64_t instanceKey);
  // Drops every GPU copy of a mesh: for a device that outlives the world that fed it.
  void releaseAllMeshes();
  // The last CPU deformation (blend shapes, skinning) of an instance; key as in MeshItem.
  const DeformedVertices* deformedVertices(uint64_t instanceKey) const;
  const RenderStats& lastFrameStats() const { return stats_; }
  // On by default: a camera keeps last frame's copy of the picture behind its translucent slime
  // while nothing there changed. Off copies every frame (to compare pictures and costs).
  void setBackdropReuse(bool enabled);
  bool backdropReuse() const { return backdropReuse_; }

 private:
  struct Parts;
  void countItems(const FrameDrawList& frame);
  void sortCameras(const FrameDrawList& frame);
  bool drawsStraightToWindow(const FrameDrawList& frame) const;
  GLuint outputFramebuffer() const;
  RenderStatus ensureSceneTargets();
  PixelRect outputArea() const;

  std::unique_ptr<Parts> parts_;
  std::vector<uint32_t> cameraOrder_;
  RenderStats stats_;
  uint64_t frame_ = 0;
  bool ready_ = false;
  bool windowOutput_ = false;
  int windowWidth_ = 0, windowHeight_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  bool windowHasDepthStencil_ = false;
  bool backdropReuse_ = true;
};

}  // namespace platform
