#include "platform/mesh/Bowl.h"

#include <algorithm>
#include <vector>

#include "platform/mesh/Lathe.h"

namespace platform {

namespace {

// A quarter ellipse from the bottom centre (angle -90) to the rim (angle 0), or back.
void addWall(std::vector<Vec2>& profile, float radius, float depth, int steps, bool upwards) {
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(upwards ? i : steps - i) / static_cast<float>(steps);
    const float a = (t - 1) * kPi * 0.5f;
    profile.push_back({radius * std::cos(a), depth * std::sin(a)});
  }
}

}  // namespace

MeshData makeBowl(const BowlShape& shape) {
  const int wallSteps = std::max(shape.wallSteps, 2), lipSteps = std::max(shape.lipSteps, 2);
  const float t = std::clamp(shape.thickness, 0.001f, std::min(shape.radius, shape.depth) * 0.5f);
  std::vector<Vec2> profile;
  addWall(profile, shape.radius, shape.depth, wallSteps, true);
  // The lip rolls over the top from the outer wall to the inner one.
  const Vec2 lipCentre{shape.radius - t * 0.5f, 0};
  for (int i = 1; i < lipSteps; ++i) {
    const float a = kPi * static_cast<float>(i) / static_cast<float>(lipSteps);
    profile.push_back(lipCentre + Vec2{std::cos(a), std::sin(a)} * (t * 0.5f));
  }
  addWall(profile, shape.radius - t, shape.depth - t, wallSteps, false);
  MeshData bowl = makeLathe(profile, shape.segments);
  bowl.name = "Bowl";
  return bowl;
}

}  // namespace platform
