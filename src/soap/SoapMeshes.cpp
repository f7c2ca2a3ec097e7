// The soap scene's models, made in code: the bowl and its slime layers, corn, borax crystals,
// three soap shapes, three knives, chips, rolls, the piping bag with its star nozzle, the
// cutting board, the table, and the room's stands and bunting.

#include <cmath>
#include <vector>

#include "platform/mesh/Bowl.h"
#include "platform/mesh/Icosphere.h"
#include "platform/mesh/Lathe.h"
#include "platform/mesh/MeshLibrary.h"
#include "platform/mesh/NormalRecalculator.h"
#include "platform/mesh/RoundedBox.h"
#include "platform/mesh/Tube.h"
#include "platform/mesh/UvSphere.h"
#include "slime_body/meshes/BlendShapeRule.h"
#include "slime_body/meshes/SlimeBlob.h"

namespace {

using namespace platform;

// A repeatable bump per position, so every lumpy piece is the same from run to run.
float hashNoise(Vec3 p, float seed) {
  const float s = std::sin(p.x * 12.9898f + p.y * 78.233f + p.z * 37.719f + seed) * 43758.547f;
  return s - std::floor(s);
}

void jagged(MeshData& mesh, float amount, float seed) {
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vec3 p = mesh.positions[i];
    mesh.positions[i] = p + p.normalized() * (amount * (hashNoise(p * 3.0f, seed) - 0.5f));
  }
  NormalRecalculator().recalculate(mesh);
}

// Scales each vertex out from the y axis by a wave round it: petals, star nozzles.
void petals(MeshData& mesh, int lobes, float depth) {
  for (Vec3& p : mesh.positions) {
    const float k = 1 + depth * std::cos(static_cast<float>(lobes) * std::atan2(p.z, p.x));
    p = {p.x * k, p.y, p.z * k};
  }
  NormalRecalculator().recalculate(mesh);
}

void squash(MeshData& mesh, Vec3 s) {
  for (Vec3& p : mesh.positions) p = scale(p, s);
  NormalRecalculator().recalculate(mesh);
}

float topShare(Vec3 n) { return std::fmax(0.0f, std::fmin(1.0f, n.y * 1.5f)); }

// Layers seen from above across a bowl: 642 vertices are round enough, and their blend shape is
// applied on the CPU every frame they change.
MeshData slimeLayer(Vec3 size, float rise) {
  MeshData mesh = makeSlimeBlob({3, size, 0.3f});
  // Mixed: the layer rises into a glossy swirled mound.
  addBlendShapeByRule(mesh, "Mixed", [size, rise](Vec3 p, Vec3 n) {
    const float r = std::hypot(p.x, p.z) / (size.x * 0.5f);
    const float swirl = 0.08f * std::cos(5 * std::atan2(p.z, p.x) + 9 * r);
    return Vec3{0, (rise * std::exp(-r * r * 2.2f) + swirl * rise) * topShare(n), 0};
  });
  return mesh;
}

MeshData knifeBlade(int kind) {
  MeshData mesh = makeRoundedBox({{2.4f, 0.7f, 0.07f}, kind == 2 ? 0.9f : 0.35f, 3});
  if (kind == 1)  // a crinkle cutter: a wavy edge along the bottom
    for (Vec3& p : mesh.positions)
      if (p.y < 0) p.y += 0.08f * std::sin(p.x * 9);
  // The tip narrows to a point at +x.
  for (Vec3& p : mesh.positions) p.y *= 1 - 0.35f * std::fmax(0.0f, p.x / 1.2f);
  NormalRecalculator().recalculate(mesh);
  return mesh;
}

MeshData soapRollCurl() {
  std::vector<Vec3> path;
  for (int i = 0; i <= 24; ++i) {
    const float a = 0.5f * static_cast<float>(i);
    const float r = 0.06f + 0.0085f * static_cast<float>(i);
    path.push_back({r * std::cos(a), r * std::sin(a), 0.042f * static_cast<float>(i) - 0.5f});
  }
  return makeTube(path, {0.09f, 8, true});
}

MeshData pipingBag() {
  const std::vector<Vec2> profile{{0.12f, 0},   {0.3f, 0.4f}, {0.6f, 1.2f},  {0.85f, 2.1f},
                                  {0.95f, 2.8f}, {0.85f, 3.3f}, {0.5f, 3.6f}, {0.15f, 3.75f}, {0, 3.8f}};
  MeshData mesh = makeLathe(profile, 40);
  // Soft creases of a squeezed bag.
  petals(mesh, 7, 0.04f);
  return mesh;
}

MeshData starNozzle() {
  const std::vector<Vec2> profile{{0.02f, -0.02f}, {0.14f, 0}, {0.22f, 0.25f}, {0.32f, 0.55f}, {0.3f, 0.62f}, {0, 0.62f}};
  MeshData mesh = makeLathe(profile, 48);
  petals(mesh, 6, 0.18f);
  return mesh;
}

MeshData nozzleCream() {
  MeshData mesh = makeIcosphere(3, 0.22f);
  squash(mesh, {1, 0.7f, 1});
  addBlendShapeByRule(mesh, "Squeeze", [](Vec3 p, Vec3) {
    return Vec3{p.x * 0.5f, -0.25f - 0.2f * std::fmax(0.0f, -p.y * 4), p.z * 0.5f};
  });
  return mesh;
}

// Puffed corn: a ball with a few round puffs swelling out of it.
MeshData cornPiece() {
  MeshData mesh = makeUvSphere({0.5f, 12, 7});
  const Vec3 puffs[] = {{0.5f, 0.2f, 0.1f}, {-0.3f, 0.4f, 0.3f}, {0.1f, -0.2f, 0.5f}, {-0.4f, -0.3f, -0.2f},
                        {0.2f, 0.45f, -0.4f}, {0.3f, -0.45f, -0.3f}};
  for (Vec3& p : mesh.positions) {
    float swell = 0;
    for (Vec3 c : puffs) swell += 0.16f * std::exp(-(p - c.normalized() * 0.5f).sqrLength() / 0.06f);
    p = p * (1 + swell);
  }
  squash(mesh, {0.62f, 0.5f, 0.56f});
  return mesh;
}

MeshData boraxCrystal() {
  MeshData mesh = makeIcosphere(1, 0.5f);
  jagged(mesh, 0.5f, 7.7f);
  squash(mesh, {1, 0.75f, 0.9f});
  return mesh;
}

MeshData chipPiece() {
  MeshData mesh = makeRoundedBox({{0.55f, 0.09f, 0.45f}, 0.8f, 1});
  for (Vec3& p : mesh.positions) p.y += 0.25f * p.x * p.x;  // a curled flake
  NormalRecalculator().recalculate(mesh);
  return mesh;
}

}  // namespace

REGISTER_MESH("SoapBowl", [] { return makeBowl({5.2f, 2.6f, 0.28f, 56, 10, 6}); });
// The same bowl with its origin at the bottom: the glass hangs from the bowl on a child placed
// there, so it sorts behind what is inside it and the inside is not shaded twice.
REGISTER_MESH("SoapBowlFromBase", [] {
  MeshData m = makeBowl({5.2f, 2.6f, 0.28f, 56, 10, 6});
  for (Vec3& p : m.positions) p.y += 2.6f;
  return m;
});
REGISTER_MESH("SoapTopLayer", [] { return slimeLayer({1.9f, 0.22f, 1.9f}, 0.12f); });
REGISTER_MESH("SoapWaterLayer", [] { return makeSlimeBlob({4, {2.3f, 0.3f, 2.3f}, 0.3f}); });
// The bowl's water: a deforming body, so a coarser sphere (642 vertices) keeps each frame cheap.
REGISTER_MESH("SoapWaterBody", [] { return makeSlimeBlob({3, {4.4f, 0.5f, 4.4f}, 0.3f}); });
// The corn lies on it and hides most of it.
REGISTER_MESH("CornSlimeBase", [] { return makeSlimeBlob({3, {1, 0.7f, 1}, 0.2f}); });
REGISTER_MESH("SoapColorLayer", [] { return slimeLayer({1.75f, 0.16f, 1.75f}, 0.14f); });
REGISTER_MESH("CornPiece", cornPiece);
REGISTER_MESH("BoraxCrystal", boraxCrystal);
REGISTER_MESH("SoapSliceBar", [] { return makeRoundedBox({{0.95f, 0.9f, 1.7f}, 0.3f, 3}); });
REGISTER_MESH("SoapSliceRound", [] {
  MeshData m = makeUvSphere({0.5f, 32, 16});
  squash(m, {1.2f, 0.85f, 1.2f});
  return m;
});
REGISTER_MESH("SoapSliceFlower", [] {
  MeshData m = makeRoundedBox({{1.1f, 0.85f, 1.1f}, 0.6f, 4});
  petals(m, 5, 0.16f);
  return m;
});
REGISTER_MESH("KnifeBlade", [] { return knifeBlade(0); });
REGISTER_MESH("KnifeBladeWavy", [] { return knifeBlade(1); });
REGISTER_MESH("KnifeBladeRound", [] { return knifeBlade(2); });
REGISTER_MESH("KnifeHandle", [] { return makeRoundedBox({{1.3f, 0.42f, 0.34f}, 0.7f, 3}); });
REGISTER_MESH("CuttingBoard", [] { return makeRoundedBox({{10, 0.5f, 5.5f}, 0.12f, 4}); });
REGISTER_MESH("SoapChipPiece", chipPiece);
REGISTER_MESH("SoapRollCurl", soapRollCurl);
REGISTER_MESH("PipingBag", pipingBag);
REGISTER_MESH("StarNozzle", starNozzle);
REGISTER_MESH("NozzleCream", nozzleCream);
// A stand in three pieces, so one column scaled to any height keeps the foot and the top round:
// the foot (origin on the floor, 0.35 tall), the column (one unit tall) and the cup on top
// (origin at its bottom, 0.4 tall).
REGISTER_MESH("StandFoot", [] {
  return makeLathe(std::vector<Vec2>{{0, 0}, {3.1f, 0}, {3.25f, 0.06f}, {3.2f, 0.14f}, {2.5f, 0.24f},
                                     {1.0f, 0.32f}, {0.7f, 0.35f}, {0, 0.35f}},
                   48);
});
REGISTER_MESH("StandColumn", [] {
  return makeLathe(std::vector<Vec2>{{0, 0}, {0.7f, 0}, {0.6f, 0.3f}, {0.6f, 0.7f}, {0.7f, 1}, {0, 1}}, 32);
});
REGISTER_MESH("StandCup", [] {
  return makeLathe(std::vector<Vec2>{{0, 0}, {0.75f, 0}, {1.4f, 0.18f}, {2.2f, 0.34f}, {2.3f, 0.4f}, {0, 0.4f}}, 48);
});
// A puffy ring the round-bottomed bowl nests in, whichever way it leans.
REGISTER_MESH("BowlRing", [] {
  std::vector<Vec2> profile;
  for (int i = 0; i <= 24; ++i) {
    const float a = -kPi * 0.5f + 2 * kPi * static_cast<float>(i) / 24;
    profile.push_back({1.95f + 0.85f * std::cos(a), 0.75f * std::sin(a)});
  }
  return makeLathe(profile, 48);
});
// A pennant of the bunting on the wall: its top edge (1 wide) on the string at the origin, its
// point 1.3 below.
REGISTER_MESH("Pennant", [] {
  MeshData mesh = makeRoundedBox({{1, 1.3f, 0.06f}, 0.25f, 2});
  for (Vec3& p : mesh.positions) {
    p.y -= 0.65f;
    p.x *= std::fmax(0.08f, (p.y + 1.3f) / 1.3f);
  }
  NormalRecalculator().recalculate(mesh);
  return mesh;
});
// The bunting's string, one unit across and sagging 0.08 of that in the middle
// (y = -0.32 (1/4 - x^2)); scenes scale it to the width they hang it across.
REGISTER_MESH("BuntingString", [] {
  std::vector<Vec3> path;
  for (int i = 0; i <= 24; ++i) {
    const float x = static_cast<float>(i) / 24 - 0.5f;
    path.push_back({x, -0.32f * (0.25f - x * x), 0});
  }
  return makeTube(path, {0.0018f, 6, true});
});
REGISTER_MESH("TableTop", [] { return makeRoundedBox({{60, 1, 40}, 0.05f, 3}); });

namespace {

// Rest shape: a limp, wrinkled skin; blend shape 0 at 100 is the ball blown up round.
platform::MeshData balloon() {
  using namespace platform;
  MeshData mesh = makeUvSphere({0.5f, 32, 20});
  for (Vec3& p : mesh.positions) {
    if (p.y < 0) p = {p.x * (1 + p.y * 0.6f), p.y * 1.25f, p.z * (1 + p.y * 0.6f)};  // a drop shape with a knot end
  }
  std::vector<Vec3> full = mesh.positions;
  for (Vec3& p : mesh.positions) {
    const float wrinkle = 0.06f * std::sin(std::atan2(p.z, p.x) * 7 + p.y * 11);
    p = Vec3{p.x * (0.3f + wrinkle), p.y * 0.35f - 0.3f, p.z * (0.3f + wrinkle)};
  }
  NormalRecalculator().recalculate(mesh);
  size_t i = 0;
  addBlendShapeByRule(mesh, "Inflated", [&](Vec3 p, Vec3) { return full[i++] - p; });
  return mesh;
}

}  // namespace

REGISTER_MESH("Balloon", balloon);

namespace {

// The round mat under the bowl, its scalloped edge in the shape. Its picture wraps once round it
// and spans only the band the bowl leaves in view (from the edge in to kMatBandInner); everything
// nearer the middle takes the picture's last row.
platform::MeshData placemat() {
  using namespace platform;
  constexpr float kMatEdge = 7.2f, kMatBandInner = 4.6f;
  const std::vector<Vec2> profile{{kMatEdge, 0}, {7.1f, 0.03f}, {5.9f, 0.04f}, {kMatBandInner, 0.04f}, {0, 0.04f}};
  MeshData m = makeLathe(profile, 80);
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const float r = std::hypot(m.positions[i].x, m.positions[i].z);
    m.uvs[i].y = std::fmax(0.0f, (r - kMatBandInner) / (kMatEdge - kMatBandInner));
  }
  petals(m, 16, 0.035f);
  return m;
}

}  // namespace

REGISTER_MESH("Placemat", placemat);

// A balloon's string: from the knot down to the table, then a loose curl lying on it (the balloons
// rest on the table until a hot ball bursts them).
REGISTER_MESH("BalloonString", [] {
  using namespace platform;
  std::vector<Vec3> path;
  for (int i = 0; i <= 6; ++i) path.push_back({0, -0.42f - 0.1f * static_cast<float>(i) / 6, 0});
  for (int i = 1; i <= 28; ++i) {
    const float t = static_cast<float>(i) / 28;
    path.push_back({0.5f * t + 0.12f * std::sin(t * 12), -0.52f, -0.9f * t + 0.1f * std::cos(t * 10) - 0.1f});
  }
  return makeTube(path, {0.022f, 6, true});
});
