/*
 * Keeps an editable list of points and evaluates the curve as a weighted blend of four
 * neighbouring points, the weights coming from the spline type. Edits that alter the curve pass
 * through changed(), which bumps the revision and lowers the change mark that a mesh builder reads
 * and later clears. Evaluation works in local space; the transform is used only when points enter
 * or leave in World space and in dump.
 */
#include "platform/spline/Spline.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace platform {

namespace {

// Uniform cubic weights of four neighbouring control values.
struct Basis {
  float w[4];
};

// Each set of weights sums to 1. At t = 0 CatmullRom gives 0, 1, 0, 0 and so passes through its
// points, while BSpline gives 1/6, 4/6, 1/6, 0 and only passes near them.
Basis basisFor(SplineType type, float t) {
  const float t2 = t * t, t3 = t2 * t;
  switch (type) {
    case SplineType::BSpline:
      return {{(1 - 3 * t + 3 * t2 - t3) / 6, (4 - 6 * t2 + 3 * t3) / 6, (1 + 3 * t + 3 * t2 - 3 * t3) / 6, t3 / 6}};
    case SplineType::CatmullRom:
      return {{(-t + 2 * t2 - t3) / 2, (2 - 5 * t2 + 3 * t3) / 2, (t + 4 * t2 - 3 * t3) / 2, (-t2 + t3) / 2}};
    case SplineType::Linear:
      break;
  }
  return {{0, 1 - t, t, 0}};
}

}  // namespace

void Spline::describe(TypeBuilder<Spline>& t) {
  t.enumField("splineType", &Spline::type, {"CatmullRom", "BSpline", "Linear"}).field("initialPoints", &Spline::initialPoints);
}

void Spline::awake() {
  points_.clear();
  for (Vec3 p : initialPoints) points_.push_back(makePoint(p));
  changed(0);
}

void Spline::changed(int index) {
  ++revision_;
  // Edits at 7 and then 4 leave 4, and a later edit at 9 doesn't raise it, so one rebuild covers
  // them all.
  lowestChanged_ = std::min(lowestChanged_, index);
}

void Spline::setType(SplineType newType) {
  if (newType == type) return;
  type = newType;
  changed(0);
}

bool Spline::setPoint(int index, const SplinePoint& point, SplineSpace space) {
  if (index < 0 || index > pointCount()) return false;
  SplinePoint stored = point;
  if (space == SplineSpace::World) stored.position = transform().inverseTransformPoint(point.position);
  if (index == pointCount())
    points_.push_back(stored);
  else
    points_[static_cast<size_t>(index)] = stored;
  changed(index);
  return true;
}

bool Spline::setPointSize(int index, float size) {
  if (index < 0 || index >= pointCount()) return false;
  if (points_[static_cast<size_t>(index)].size == size) return true;
  points_[static_cast<size_t>(index)].size = size;
  changed(index);
  return true;
}

std::vector<SplinePoint> Spline::getPoints(SplineSpace space) const {
  std::vector<SplinePoint> out = points_;
  if (space == SplineSpace::World)
    for (SplinePoint& p : out) p.position = transform().transformPoint(p.position);
  return out;
}

const SplinePoint& Spline::at(int index) const {
  // Repeats the end points for the neighbours that the first and last segments lack. There must be
  // at least one point, or the clamp range is inverted.
  return points_[static_cast<size_t>(std::clamp(index, 0, pointCount() - 1))];
}

Vec3 Spline::positionAt(int segment, float t) const {
  const Basis b = basisFor(type, t);
  Vec3 p;
  for (int k = 0; k < 4; ++k) p += at(segment - 1 + k).position * b.w[k];
  return p;
}

float Spline::sizeAt(int segment, float t) const {
  const Basis b = basisFor(type, t);
  float s = 0;
  for (int k = 0; k < 4; ++k) s += at(segment - 1 + k).size * b.w[k];
  // CatmullRom's outer weights are negative: at t = 0.5, sizes 1, 0, 0, 1 blend to -0.125.
  return std::max(0.0f, s);
}

void Spline::dump(nlohmann::json& out) const {
  out["points"] = pointCount();
  out["type"] = type == SplineType::BSpline ? "BSpline" : type == SplineType::Linear ? "Linear" : "CatmullRom";
  if (!points_.empty()) {
    const Vec3 last = transform().transformPoint(points_.back().position);
    out["last"] = {last.x, last.y, last.z};
    out["lastSize"] = points_.back().size;
  }
}

REGISTER_TYPE(Spline);

}  // namespace platform
