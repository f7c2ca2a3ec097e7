#pragma once
// Keeps an orthographic main camera's authored width (or height) on any screen shape.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class CameraScreenResolution : public platform::Behaviour {
 public:
  bool maintainWidth = true;
  int adaptPosition = 0;
  float defaultWidth = 0;
  float defaultHeight = 0;
  platform::Vec3 CameraPos;

  static void describe(platform::TypeBuilder<CameraScreenResolution>& t);
  void start() override;
  void update() override;
};
