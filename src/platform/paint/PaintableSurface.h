#pragma once
// A picture painted onto an object's mesh through its texture coordinates, so strokes stay on
// the surface however the mesh bends. It starts as the flat colour of the object's material and
// stands in for that material's colour and texture when drawn (the renderer uploads it again
// whenever version() moves on).

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gpu/Image.h"

namespace platform {

class PaintableSurface : public Component {
 public:
  int resolution = 256;  // pixels on each side of the picture

  static void describe(TypeBuilder<PaintableSurface>& t);
  void onEnable() override;
  void onDisable() override;

  // A soft round dab centred on a texture coordinate; radius in texture units (1 = the width).
  void stamp(Vec2 uv, float radius, Color color);
  // The same dab in the surface's own base colour.
  void erase(Vec2 uv, float radius);
  // Back to the base colour everywhere.
  void clear();

  Color baseColor() const;
  Color colorAt(Vec2 uv) const;
  const Image& image() const;
  uint64_t version() const { return version_; }
  // Pixels changed since the picture was made or cleared.
  bool painted() const { return painted_; }

  // The part of the picture changed since the renderer last took it (empty when none), in
  // pixels with row 0 at the top; taking it starts a new one.
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
  };
  Region takeChangedRegion();

  // The picture as the mesh covers it: texels under no triangle are transparent.
  Image coveredPicture() const;

  void dump(nlohmann::json& out) const override;

 private:
  void ensureImage() const;
  void dab(Vec2 uv, float radius, Rgba8 colour);

  mutable Image image_;
  mutable Rgba8 base_{255, 255, 255, 255};
  void touched(int x0, int y0, int x1, int y1);
  uint64_t version_ = 1;
  int changedX0_ = 0, changedY0_ = 0, changedX1_ = -1, changedY1_ = -1;  // inclusive; empty when x1 < x0
  bool painted_ = false;
};

}  // namespace platform
