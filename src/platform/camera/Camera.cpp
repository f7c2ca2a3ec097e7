/*
 * Maps between world, viewport and screen coordinates for a perspective or orthographic camera,
 * and builds the matrices to match. The conversions rest on halfExtentAt, which gives half the
 * visible width and height at a distance; the screen versions only scale by the pixel size around
 * the viewport ones. Both the conversions and the projection use the same widened view, so picking
 * and drawing agree. Enabled cameras are kept in a shared list, from which main() picks by tag.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// Raw pointers, valid because a camera is listed only between onEnable and onDisable. A camera
// that went away without onDisable would leave a dangling entry.
std::vector<Camera*>& liveCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// A point exactly on the camera's plane has no place on a perspective screen; keep it finite.
float awayFromZero(float v) {
  constexpr float kTiny = 1e-6f;
  if (std::fabs(v) >= kTiny) return v;
  return v < 0 ? -kTiny : kTiny;
}

}  // namespace

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("orthographic", &Camera::orthographic_);
  // The checks return an empty string to accept a value, otherwise the reason for refusing it. The
  // limits for size and field of view repeat those of the setters below and should change together
  // with them.
  t.field("orthographicSize", &Camera::orthographicSize_,
          [](float v) { return std::isfinite(v) && v > 0 ? "" : "must be a positive number"; });
  t.field("fieldOfView", &Camera::fieldOfView_,
          [](float v) { return std::isfinite(v) && v > 0 && v < 180 ? "" : "must be between 0 and 180 degrees"; });
  t.field("nearClipPlane", &Camera::near_, [](float v) { return std::isfinite(v) ? "" : "must be a number"; });
  t.field("farClipPlane", &Camera::far_, [](float v) { return std::isfinite(v) ? "" : "must be a number"; });
  t.enumField("clearFlags", &Camera::clearFlags_, {"Skybox", "SolidColor", "Depth", "Nothing"});
  t.field("backgroundColor", &Camera::backgroundColor_);
  t.field("depth", &Camera::depth_);
  t.field("fitAspect", &Camera::fitAspect_,
          [](float v) { return std::isfinite(v) && v >= 0 ? "" : "must be 0 or a width over height"; });
}

REGISTER_TYPE(Camera);

// With several tagged cameras the one enabled earliest wins, since the list keeps the order of
// enabling. Returns null when no enabled camera has the tag.
Camera* Camera::main() {
  for (Camera* c : liveCameras())
    if (c->gameObject().compareTag("MainCamera")) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return liveCameras(); }

void Camera::onEnable() { liveCameras().push_back(this); }

void Camera::onDisable() {
  auto& cameras = liveCameras();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

// A refused value is logged and the previous size stays in force.
void Camera::setOrthographicSize(float size) {
  if (!(std::isfinite(size) && size > 0)) {
    Log::error("Camera of \"" + gameObject().name() + "\": the orthographic size must be a positive number");
    return;
  }
  orthographicSize_ = size;
}

void Camera::setFieldOfView(float degrees) {
  if (!(std::isfinite(degrees) && degrees > 0 && degrees < 180)) {
    Log::error("Camera of \"" + gameObject().name() + "\": the field of view must be between 0 and 180 degrees");
    return;
  }
  fieldOfView_ = degrees;
}

// At least one pixel, so that the divisions by width and height stay finite when the screen size
// is zero.
float Camera::pixelWidth() const { return std::max(1.0f, Input::screenSize().x); }
float Camera::pixelHeight() const { return std::max(1.0f, Input::screenSize().y); }

float Camera::aspect() const { return aspectOverride_ > 0 ? aspectOverride_ : pixelWidth() / pixelHeight(); }

// Once set, the override wins over the screen's shape. Zero is ignored like other bad values, so
// this setter cannot go back to following the screen.
void Camera::setAspect(float aspect) {
  if (std::isfinite(aspect) && aspect > 0) aspectOverride_ = aspect;
}

// How much the view must grow for a screen narrower than fitAspect_ to show the same width. With
// fitAspect_ 16:9 on a 4:3 screen it is 1.333: an orthographic size of 5 becomes 6.667, and the
// half width is 8.889, just as 5 gives at 16:9. Wider screens get exactly 1.
float Camera::fitWidening() const { return fitAspect_ > 0 ? std::max(1.0f, fitAspect_ / aspect()) : 1.0f; }

float Camera::viewOrthographicSize() const { return orthographicSize_ * fitWidening(); }

float Camera::viewFieldOfView() const {
  const float widening = fitWidening();
  if (widening == 1.0f) return fieldOfView_;
  // The visible height grows with the tangent of the half angle, not with the angle, so the
  // tangent is what gets scaled: 60 degrees widened by 1.333 becomes about 75.2, not 80.
  return 2 * std::atan(std::tan(fieldOfView_ * kDeg2Rad * 0.5f) * widening) / kDeg2Rad;
}

Vec2 Camera::halfExtentAt(float distance) const {
  float halfHeight = orthographic_ ? viewOrthographicSize() : std::tan(viewFieldOfView() * kDeg2Rad * 0.5f) * distance;
  return {halfHeight * aspect(), halfHeight};
}

// Viewport x and y run from 0 to 1 with 0.5 at the centre, and z is the distance along the
// camera's forward axis. In perspective a z of 0 collapses to the camera's own position.
Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
  Vec2 half = halfExtentAt(viewport.z);
  Vec3 local{(viewport.x * 2 - 1) * half.x, (viewport.y * 2 - 1) * half.y, viewport.z};
  return transform().position() + transform().rotation() * local;
}

// The inverse of viewportToWorldPoint, with the depth returned in z. Behind a perspective camera
// the half extents turn negative and the point comes out mirrored, so callers should check that z
// is positive before using x and y.
Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec3 local = transform().rotation().inverse() * (world - transform().position());
  Vec2 half = halfExtentAt(orthographic_ ? local.z : awayFromZero(local.z));
  return {(local.x / half.x + 1) * 0.5f, (local.y / half.y + 1) * 0.5f, local.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  return viewportToWorldPoint({screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z});
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec3 v = worldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  // The ray begins on the near plane, so things closer than that are not hit.
  Vec3 start = screenToWorldPoint({screen.x, screen.y, near_});
  if (orthographic_) return Ray(start, transform().forward());
  // Through the point one unit in front, taken in the camera's own axes for precision.
  Vec2 half = halfExtentAt(1);
  // Subtracting two world positions far from the origin would lose digits; here the direction is
  // built from small numbers and then only rotated.
  Vec3 local{(screen.x / pixelWidth() * 2 - 1) * half.x, (screen.y / pixelHeight() * 2 - 1) * half.y, 1};
  return Ray(start, transform().rotation() * local);
}

Mat4 Camera::projectionMatrix() const {
  return orthographic_ ? Mat4::orthographic(viewOrthographicSize(), aspect(), near_, far_)
                       : Mat4::perspective(viewFieldOfView(), aspect(), near_, far_);
}

// Uses unit scale on purpose: the point conversions above also ignore the object's scale, and the
// two have to match.
Mat4 Camera::worldToCameraMatrix() const {
  return Mat4::trs(transform().position(), transform().rotation(), Vec3::one()).inverse();
}

}  // namespace platform
