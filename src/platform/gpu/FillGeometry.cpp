#include "platform/gpu/FillGeometry.h"

#include <algorithm>

namespace platform {

namespace {

FillPolygon rectangle(Vec2 lo, Vec2 hi) {
  FillPolygon p;
  p.points[0] = lo;
  p.points[1] = {hi.x, lo.y};
  p.points[2] = hi;
  p.points[3] = {lo.x, hi.y};
  p.count = 4;
  return p;
}

FillPolygon linearFill(FillMethod method, FillOrigin origin, float amount) {
  if (method == FillMethod::Horizontal)
    return origin == FillOrigin::Right ? rectangle({1 - amount, 0}, {1, 1}) : rectangle({0, 0}, {amount, 1});
  return origin == FillOrigin::Top ? rectangle({0, 1 - amount}, {1, 1}) : rectangle({0, 0}, {1, amount});
}

// Degrees measured clockwise from "up".
float startAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Top: return 0;
    case FillOrigin::Right: return 90;
    case FillOrigin::Bottom: return 180;
    case FillOrigin::Left: return 270;
  }
  return 0;
}

// Where a ray from the centre at this angle leaves the unit square.
Vec2 squareEdgePoint(float degreesClockwiseFromUp) {
  float a = degreesClockwiseFromUp * kDeg2Rad;
  Vec2 d{std::sin(a), std::cos(a)};
  float reach = std::max(std::fabs(d.x), std::fabs(d.y));
  return Vec2{0.5f, 0.5f} + d * (0.5f / reach);
}

FillPolygon radialFill(FillOrigin origin, bool clockwise, float amount) {
  const float start = startAngle(origin);
  const float sweep = 360.0f * amount;
  const float direction = clockwise ? 1.0f : -1.0f;
  FillPolygon p;
  p.points[p.count++] = {0.5f, 0.5f};
  p.points[p.count++] = squareEdgePoint(start);
  // Every start is a side's middle, so whichever way it turns the sweep meets a corner at 45
  // degrees and then every 90.
  for (float along = 45; along < sweep; along += 90) p.points[p.count++] = squareEdgePoint(start + direction * along);
  p.points[p.count++] = squareEdgePoint(start + direction * sweep);
  return p;
}

}  // namespace

FillPolygon fillPolygon(FillMethod method, FillOrigin origin, bool clockwise, float amount) {
  amount = clamp01(amount);
  if (amount <= 0) return {};
  if (method == FillMethod::Radial360) return radialFill(origin, clockwise, amount);
  return linearFill(method, origin, amount);
}

}  // namespace platform
