#pragma once
// Where a sprite or UI image's corners land and which texels they show. Pure arithmetic, shared
// by sprites (world units) and UI (pixels).

#include <array>

#include "platform/core/Math.h"
#include "platform/gpu/RenderHandles.h"

namespace platform {

struct QuadFrame {
  Mat4 transform;
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  DrawRect uv{0, 0, 1, 1};
  bool flipX = false;
  bool flipY = false;
  // Where the texture lies in the bound GL texture (an atlas page), top row at y.
  DrawRect textureRegion{0, 0, 1, 1};

  // A point given as a fraction of the quad (0..1, lower-left origin) in transform space.
  Vec3 positionAt(Vec2 fraction) const;
  // The texture coordinate showing at that fraction, flips applied.
  Vec2 uvAt(Vec2 fraction) const;
};

// Corners in fan order: lower-left, lower-right, upper-right, upper-left.
inline constexpr std::array<Vec2, 4> kQuadCorners{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};

}  // namespace platform

#include <span>

#include "platform/gpu/SpriteVertex.h"

namespace platform {

// Vertices for the fan `fractions` (quad fractions, see FillPolygon) of `frame`; returns how many
// were written (at most out.size()).
size_t buildFanVertices(const QuadFrame& frame, Rgba8 color, std::span<const Vec2> fractions,
                        std::span<SpriteVertex> out);

}  // namespace platform
