/*
 * Points are sorted once on construction, so at() can find the segment around a time by binary
 * search.
 */
#pragma once
// A piecewise-linear curve over time, from [time, value] points; held flat beyond its ends.

#include <algorithm>
#include <utility>
#include <vector>

namespace sfxgen {

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<std::pair<float, float>> points) : points_(std::move(points)) {
    std::sort(points_.begin(), points_.end());
  }

  bool empty() const { return points_.empty(); }

  float at(float t) const {
    if (points_.empty()) return 0.0f;
    if (t <= points_.front().first) return points_.front().second;
    if (t >= points_.back().first) return points_.back().second;
    // The end checks leave t between the first and last times, so there is a point on both sides.
    // With points [0, 0] and [2, 10], t = 0.5 gives k = 0.25 and returns 2.5.
    auto upper = std::upper_bound(points_.begin(), points_.end(), t, [](float x, const auto& p) { return x < p.first; });
    auto lower = upper - 1;
    const float span = upper->first - lower->first;
    const float k = span > 0.0f ? (t - lower->first) / span : 0.0f;
    return lower->second + k * (upper->second - lower->second);
  }

 private:
  std::vector<std::pair<float, float>> points_;
};

}  // namespace sfxgen
