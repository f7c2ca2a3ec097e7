#pragma once
// Draws the object's MeshFilter mesh with its materials.

#include "platform/graphics/Renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
 public:
  static void describe(TypeBuilder<MeshRenderer>& t) { t.inherit<Renderer>(); }
  void onEnable() override;
  void onDisable() override;
};

}  // namespace platform
