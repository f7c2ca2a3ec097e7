#pragma once
// Paints under the finger: while the primary pointer is held (unless the press began on the interface),
// the ray from this object's camera through the pointer finds the nearest PaintableSurface mesh
// and dabs the brush into its picture at the texture coordinate there. Dabs between two frames
// on the same surface are joined into a stroke.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

class PaintableSurface;
class Camera;

class TexturePainter : public Behaviour {
 public:
  Color brushColor{0.95f, 0.3f, 0.55f, 1};
  float brushSize = 0.04f;  // radius in texture units
  bool erasing = false;

  static void describe(TypeBuilder<TexturePainter>& t);
  void update() override;
  void onDisable() override;

  void setBrushColor(Color c) { brushColor = c; }
  // Paints once at a screen point (the pointer's frame step, and tests).
  bool paintAt(Vec2 screenPoint);

 private:
  void dabOn(PaintableSurface& surface, Vec2 uv);
  Camera* camera() const;

  PaintableSurface* lastSurface_ = nullptr;
  Vec2 lastUv_;
  bool stroking_ = false;
  bool pressOnInterface_ = false;
};

}  // namespace platform
