#pragma once
// What a tween changes: a track reads its start value when the tween starts and writes the value
// for each eased progress. Component owners add tracks of their own for new kinds of value.

#include "platform/core/Math.h"

namespace platform {

// Blends so that k = 0 gives a and k = 1 gives b exactly (a tween ends on its end value, not a
// rounding error next to it); k beyond 1 carries on past b.
inline float blend(float a, float b, float k) { return a * (1 - k) + b * k; }
inline Vec3 blend(Vec3 a, Vec3 b, float k) { return {blend(a.x, b.x, k), blend(a.y, b.y, k), blend(a.z, b.z, k)}; }
inline Color blend(Color a, Color b, float k) {
  return {blend(a.r, b.r, k), blend(a.g, b.g, k), blend(a.b, b.b, k), blend(a.a, b.a, k)};
}

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Reads the start value, once, when the tween starts (after its delay). With relative, the end
  // value the track was made with is an offset from that start.
  virtual void begin(bool relative) = 0;
  // Writes the value at eased progress t (0 start, 1 end; overshooting eases leave 0..1). cycle
  // counts the passes already completed of an incremental loop (0 otherwise).
  virtual void apply(float t, int cycle) = 0;
};

}  // namespace platform
