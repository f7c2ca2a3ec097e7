/*
 * Maps fractions of a quad to positions and texture coordinates, and pairs the two into coloured
 * vertices.
 */
#include "platform/gpu/QuadGeometry.h"

#include <algorithm>

namespace platform {

Vec3 QuadFrame::positionAt(Vec2 f) const {
  // The pivot lands on the transform's origin: with width 2 and pivot 0.5, x runs from -1 to 1.
  Vec3 local{(f.x - pivot.x) * size.x, (f.y - pivot.y) * size.y, 0};
  return transform.multiplyPoint3x4(local);
}

Vec2 QuadFrame::uvAt(Vec2 f) const {
  // Flipping before the uv rectangle applies mirrors the picture within that same rectangle.
  float fx = flipX ? 1 - f.x : f.x;
  float fy = flipY ? 1 - f.y : f.y;
  // Texture rows are uploaded top row first, so v = 0 is the top of the picture.
  const Vec2 inPicture{uv.x + fx * uv.width, 1 - (uv.y + fy * uv.height)};
  return {textureRegion.x + inPicture.x * textureRegion.width, textureRegion.y + inPicture.y * textureRegion.height};
}

}  // namespace platform

namespace platform {

size_t buildFanVertices(const QuadFrame& frame, Rgba8 color, std::span<const Vec2> fractions,
                        std::span<SpriteVertex> out) {
  // Points beyond the room in `out` are dropped.
  const size_t n = std::min(fractions.size(), out.size());
  for (size_t i = 0; i < n; ++i) {
    Vec3 p = frame.positionAt(fractions[i]);
    Vec2 t = frame.uvAt(fractions[i]);
    out[i] = {p.x, p.y, p.z, t.x, t.y, color};
  }
  return n;
}

}  // namespace platform
