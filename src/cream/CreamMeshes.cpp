// The cream activities' models, made in code: a swirled cream dollop that squashes flat, the
// ripple it pushes out, the press tool and the small cream dots the piping aims at.

#include <cmath>
#include <vector>

#include "platform/mesh/Icosphere.h"
#include "platform/mesh/Lathe.h"
#include "platform/mesh/MeshLibrary.h"
#include "platform/mesh/NormalRecalculator.h"
#include "slime_body/meshes/BlendShapeRule.h"

namespace {

using namespace platform;

// A soft-serve swirl: a lathe whose radius waves round and up, so it reads as piped cream.
MeshData swirl(float height, float width) {
  std::vector<Vec2> profile;
  const int steps = 24;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float r = width * (1 - t) * (0.85f + 0.15f * std::cos(t * 18.85f)) + 0.001f;
    profile.push_back({r, height * t});
  }
  profile.push_back({0, height});
  MeshData mesh = makeLathe(profile, 40);
  for (Vec3& p : mesh.positions) {  // the ridges turn as they climb
    const float a = std::atan2(p.z, p.x);
    const float k = 1 + 0.07f * std::cos(6 * a + p.y * 9);
    p = {p.x * k, p.y, p.z * k};
  }
  NormalRecalculator().recalculate(mesh);
  return mesh;
}

// Rest shape flat; blend shape 0 at 100 is the full form (the weight is taken down to squash).
MeshData flatWithFullShape(MeshData full, float flatHeight, float spread, const char* shapeName) {
  std::vector<Vec3> fullPositions = full.positions;
  for (Vec3& p : full.positions) p = {p.x * spread, p.y * flatHeight, p.z * spread};
  NormalRecalculator().recalculate(full);
  size_t i = 0;
  addBlendShapeByRule(full, shapeName, [&](Vec3 p, Vec3) { return fullPositions[i++] - p; });
  return full;
}

MeshData creamDollop() { return flatWithFullShape(swirl(0.9f, 0.55f), 0.12f, 1.5f, "Full"); }

// Spread, it lies just above the top of the stainer's slime round the flattened cream, its edges
// tucked into the slime, and ends inside the slime's outline. Walked from the outer edge inwards,
// so its outside faces up at the camera: walked the other way only its unlit underside showed, as
// a thin dark arc where it grazed past the slime.
MeshData creamRipple() {
  const std::vector<Vec2> ring{{1.0f, -0.31f}, {0.95f, -0.22f}, {0.8f, -0.08f}, {0.65f, 0.01f}, {0.5f, -0.01f}};
  return makeLathe(ring, 40);
}

// The press: a round plate on a stem with a knob, its plate held just above a full dollop (the
// tool's origin is where the dollop sits).
MeshData stainerTool() {
  std::vector<Vec2> profile{{0, 0},     {0.7f, 0},    {0.75f, 0.08f}, {0.7f, 0.16f}, {0.16f, 0.22f},
                            {0.12f, 1.6f}, {0.3f, 1.75f}, {0.34f, 2.0f}, {0.2f, 2.2f},  {0, 2.25f}};
  for (Vec2& p : profile) p = {p.x * 0.75f, p.y * 0.75f + 0.85f};
  return makeLathe(profile, 36);
}

MeshData pipingTarget() {
  MeshData mesh = makeIcosphere(2, 0.5f);
  for (Vec3& p : mesh.positions) p = {p.x * 0.7f, p.y * 0.25f, p.z * 0.7f};
  NormalRecalculator().recalculate(mesh);
  return mesh;
}

}  // namespace

REGISTER_MESH("CreamDollop", creamDollop);
REGISTER_MESH("CreamRipple", [] {
  MeshData m = creamRipple();
  // At 100 the ripple is gathered small under the dollop; pressing spreads it out.
  addBlendShapeByRule(m, "Gathered", [](Vec3 p, Vec3) { return Vec3{-p.x * 0.65f, 0, -p.z * 0.65f}; });
  return m;
});
REGISTER_MESH("StainerTool", stainerTool);
REGISTER_MESH("PipingTarget", pipingTarget);
