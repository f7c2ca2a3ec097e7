/*
 * Builds a triangle fan: one centre vertex, then a rim walked corner by corner, each rim vertex
 * joined to the next. Texture coordinates come straight from position, so rounding cuts the
 * picture's corners off and does not squeeze it.
 */
#include "platform/mesh/RoundedQuad.h"

#include <algorithm>

namespace platform {

MeshData makeRoundedQuad(const RoundedQuadShape& shape) {
  MeshData m;
  m.name = "RoundedQuad";
  const float hw = shape.width * 0.5f, hh = shape.height * 0.5f;
  const float r = std::clamp(shape.cornerRadius, 0.0f, std::min(hw, hh));
  const int steps = std::max(shape.cornerSegments, 1);
  auto add = [&](Vec2 p) {
    m.positions.push_back({p.x, p.y, 0});
    m.normals.push_back({0, 0, -1});
    m.uvs.push_back({p.x / shape.width + 0.5f, p.y / shape.height + 0.5f});
  };
  add({0, 0});
  // Corners clockwise as the camera sees them: top right, bottom right, bottom left, top left.
  const Vec2 centres[] = {{hw - r, hh - r}, {hw - r, -hh + r}, {-hw + r, -hh + r}, {-hw + r, hh - r}};
  for (int corner = 0; corner < 4; ++corner) {
    const float from = kPi * 0.5f - static_cast<float>(corner) * kPi * 0.5f;
    for (int i = 0; i <= steps; ++i) {
      const float a = from - kPi * 0.5f * static_cast<float>(i) / static_cast<float>(steps);
      add(centres[corner] + Vec2{std::cos(a), std::sin(a)} * r);
    }
  }
  // Vertex 0 is the centre, so the rim runs from 1 to this index. With 6 corner segments it is 4 *
  // 7 = 28, and triangle 28 wraps to vertex 1 to close the fan.
  const auto rim = static_cast<uint32_t>(m.positions.size() - 1);
  for (uint32_t i = 1; i <= rim; ++i) m.indices.insert(m.indices.end(), {0u, i, i == rim ? 1u : i + 1});
  m.markChanged();
  return m;
}

}  // namespace platform
