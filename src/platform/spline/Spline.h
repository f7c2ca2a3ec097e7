#pragma once
// A curve through (or near) a list of points, each with a size: piped cream, paths, ropes.
// Points are stored in the object's local space; `World` space converts on the way in and out,
// `Local` stores positions as given. Writing at the index equal to the point count appends.
// Every change is recorded as the lowest point index touched, so a mesh built from the curve
// can rebuild only what moved (appending costs the same at 20 points and at 2,000).

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

enum class SplineType { CatmullRom, BSpline, Linear };
enum class SplineSpace { World, Local };

struct SplinePoint {
  Vec3 position;
  Vec3 tangent;   // kept for callers; the curve is shaped by its neighbours
  Vec3 normal{0, 1, 0};
  Color color = Color::white();
  float size = 1;
};

class Spline : public Component {
 public:
  SplineType type = SplineType::CatmullRom;
  std::vector<Vec3> initialPoints;  // scene data: local positions, size 1 each

  static void describe(TypeBuilder<Spline>& t);
  void awake() override;

  void setType(SplineType type);
  static SplinePoint makePoint(Vec3 position) {
    SplinePoint p;
    p.position = position;
    return p;
  }
  // index == pointCount() appends; index < pointCount() replaces; anything else: false.
  bool setPoint(int index, const SplinePoint& point, SplineSpace space = SplineSpace::World);
  bool setPointSize(int index, float size);
  std::vector<SplinePoint> getPoints(SplineSpace space = SplineSpace::World) const;
  int pointCount() const { return static_cast<int>(points_.size()); }
  const std::vector<SplinePoint>& localPoints() const { return points_; }

  // Segments run between consecutive points: segmentCount() = pointCount() - 1 (none below 2).
  int segmentCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
  // The local position and size at parameter t in [0, 1] of segment `segment`.
  Vec3 positionAt(int segment, float t) const;
  float sizeAt(int segment, float t) const;

  // Change tracking for whoever builds from the curve.
  uint64_t revision() const { return revision_; }
  int lowestChangedPoint() const { return lowestChanged_; }
  void clearChanges() { lowestChanged_ = kNoChange; }
  static constexpr int kNoChange = std::numeric_limits<int>::max();

  void dump(nlohmann::json& out) const override;

 private:
  void changed(int index);
  const SplinePoint& at(int index) const;  // clamped to the ends
  std::vector<SplinePoint> points_;
  uint64_t revision_ = 0;
  int lowestChanged_ = 0;
};

}  // namespace platform
