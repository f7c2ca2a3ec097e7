#pragma once
// A camera: how the scene is projected to the screen, and the conversions between screen pixels
// (origin at the bottom left) and the world. The main camera is the first live camera whose object
// is tagged "MainCamera". Cameras look along their object's +z.

#include <cmath>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Ray.h"

namespace platform {

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  static void describe(TypeBuilder<Camera>& t);

  static Camera* main();
  static const std::vector<Camera*>& allCameras();  // live cameras, in the order they came alive

  bool orthographic() const { return orthographic_; }
  void setOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the height of the view, in world units (orthographic).
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size);
  // Vertical field of view in degrees (perspective).
  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  void setNearClipPlane(float distance) { near_ = distance; }
  float farClipPlane() const { return far_; }
  void setFarClipPlane(float distance) { far_ = distance; }
  // The screen shape the view was framed for (width over height; 0: none). On a narrower screen
  // the view widens, so everything the framing showed across stays in view; on a wider one the
  // sides gain room. Read each time the camera projects, so a resize refits at once.
  float fitAspect() const { return fitAspect_; }
  void setFitAspect(float aspect) { fitAspect_ = std::isfinite(aspect) && aspect > 0 ? aspect : 0; }
  // What the view uses on this screen: the size or field of view above, widened by the fit.
  float viewOrthographicSize() const;
  float viewFieldOfView() const;
  // Width over height: the screen's, unless set.
  float aspect() const;
  void setAspect(float aspect);
  void resetAspect() { aspectOverride_ = 0; }
  float pixelWidth() const;
  float pixelHeight() const;

  // What the renderer does with the picture before drawing, and in which order cameras draw.
  CameraClear clearFlags() const { return clearFlags_; }
  void setClearFlags(CameraClear flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color color) { backgroundColor_ = color; }
  float depth() const { return depth_; }
  void setDepth(float depth) { depth_ = depth; }

  // Screen x, y in pixels and z the distance in front of the camera, to a world point; and back.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  // Viewport coordinates run from (0, 0) at the bottom left to (1, 1) at the top right.
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 worldToViewportPoint(Vec3 world) const;
  // From the near plane through the screen point.
  Ray screenPointToRay(Vec2 screen) const;
  Ray screenPointToRay(Vec3 screen) const { return screenPointToRay(screen.xy()); }

  Mat4 projectionMatrix() const;
  Mat4 worldToCameraMatrix() const;

  void onEnable() override;
  void onDisable() override;

 private:
  // Half the view's height and width at a distance in front of the camera.
  Vec2 halfExtentAt(float distance) const;
  float fitWidening() const;

  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  float aspectOverride_ = 0;
  float fitAspect_ = 0;
  CameraClear clearFlags_ = CameraClear::SolidColor;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
  float depth_ = 0;
};

}  // namespace platform
