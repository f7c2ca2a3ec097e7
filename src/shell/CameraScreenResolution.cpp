/*
 * Records the camera's framing at start, then reapplies it every frame so that a change of aspect
 * is followed. The public default fields are overwritten by start.
 */
#include "CameraScreenResolution.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"

using namespace platform;

void CameraScreenResolution::describe(TypeBuilder<CameraScreenResolution>& t) {
  t.field("maintainWidth", &CameraScreenResolution::maintainWidth)
      .field("adaptPosition", &CameraScreenResolution::adaptPosition)
      .field("defaultWidth", &CameraScreenResolution::defaultWidth)
      .field("defaultHeight", &CameraScreenResolution::defaultHeight)
      .field("CameraPos", &CameraScreenResolution::CameraPos);
}

void CameraScreenResolution::start() {
  Camera* cam = Camera::main();
  if (!cam) return;
  cam->setFitAspect(0);  // this behaviour frames the camera itself
  CameraPos = cam->transform().position();
  defaultHeight = cam->orthographicSize();
  // This is half the visible width, as orthographicSize is half the height: size 5 at aspect 0.5
  // gives 2.5.
  defaultWidth = cam->orthographicSize() * cam->aspect();
}

void CameraScreenResolution::update() {
  Camera* cam = Camera::main();
  if (!cam) return;
  float aspect = cam->aspect();
  float shift = static_cast<float>(adaptPosition);
  if (maintainWidth) {
    // Set the size first, since the shift below reads it back. If aspect grows to 0.625, size
    // becomes 4; an adaptPosition of 1 then raises the camera by 1 and keeps the top edge still,
    // while -1 keeps the bottom.
    cam->setOrthographicSize(defaultWidth / aspect);
    cam->transform().setPosition({CameraPos.x, CameraPos.y + (defaultHeight - cam->orthographicSize()) * shift, CameraPos.z});
  } else {
    cam->transform().setPosition({CameraPos.x + (defaultWidth - cam->orthographicSize() * aspect) * shift, CameraPos.y, CameraPos.z});
  }
}

REGISTER_TYPE(CameraScreenResolution);
