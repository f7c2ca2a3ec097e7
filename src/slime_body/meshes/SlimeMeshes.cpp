#include "slime_body/meshes/SlimeMeshes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/mesh/Icosphere.h"
#include "platform/mesh/MeshLibrary.h"
#include "platform/mesh/NormalRecalculator.h"
#include "slime_body/meshes/BlendShapeRule.h"
#include "slime_body/meshes/SlimeBlob.h"

namespace platform {

namespace {

// How much of an offset a vertex takes by the way it faces: the top takes it all, the flanks
// less, the underside none, so a shape never pushes through the table.
float topShare(Vec3 normal) { return std::clamp(normal.y * 1.5f, 0.0f, 1.0f); }

float gaussian(float distance, float radius) { return std::exp(-(distance * distance) / (radius * radius)); }

float horizontalDistance(Vec3 p, float x, float z) { return std::hypot(p.x - x, p.z - z); }

// A sharp cone: full height at its centre, nothing past its radius.
float spike(float distance, float radius, float height) {
  const float t = std::max(0.0f, 1 - distance / radius);
  return height * t * std::sqrt(t);
}

}  // namespace

MeshData makeSquashPad() {
  MeshData mesh = makeSlimeBlob({5, SquashPadLayout::size, 0.25f});
  for (int zone = 0; zone < SquashPadLayout::zoneCount; ++zone) {
    const float x = SquashPadLayout::dentX[zone];
    addBlendShapeByRule(mesh, "Dent" + std::to_string(zone + 1), [x](Vec3 p, Vec3 n) {
      const float r = horizontalDistance(p, x, 0);
      const float press = gaussian(r, SquashPadLayout::dentRadius) * topShare(n);
      // Pressed down under the finger and pushed a little out around it.
      const Vec3 outward = r > 1e-4f ? Vec3{p.x - x, 0, p.z} / r : Vec3{};
      return Vec3{0, -SquashPadLayout::dentDepth * press, 0} + outward * (0.06f * press);
    });
  }
  return mesh;
}

MeshData makeSpikeLayer() {
  MeshData mesh = makeSlimeBlob({4, {2.4f, 0.5f, 2.4f}, 0.25f});
  addBlendShapeByRule(mesh, "Spikes", [](Vec3 p, Vec3 n) {
    float height = spike(horizontalDistance(p, 0, 0), 0.22f, 3.0f);
    for (int k = 0; k < 6; ++k) {
      const float a = 1.0471976f * float(k);
      height = std::max(height, spike(horizontalDistance(p, 0.45f * std::cos(a), 0.45f * std::sin(a)), 0.2f, 2.2f));
    }
    return Vec3{0, height * topShare(n), 0};
  });
  return mesh;
}

MeshData makeMagnetLayer() {
  MeshData mesh = makeSlimeBlob({4, {2.6f, 0.4f, 2.6f}, 0.25f});
  addBlendShapeByRule(mesh, "Swell", [](Vec3 p, Vec3 n) {
    const float r = horizontalDistance(p, 0, 0);
    const float rise = 1.2f * gaussian(r, 0.7f) * topShare(n);
    const Vec3 outward = r > 1e-4f ? Vec3{p.x, 0, p.z} / r : Vec3{};
    return Vec3{0, rise, 0} + outward * (0.1f * gaussian(r, 1.0f));
  });
  return mesh;
}

MeshData makeSlimeBall() {
  MeshData mesh = makeIcosphere(4, 0.5f);
  addBlendShapeByRule(mesh, "Full", [](Vec3 p, Vec3) { return p.normalized() * 0.35f; });
  return mesh;
}

MeshData makeSlimeStrand() {
  MeshData mesh = makeIcosphere(4, 0.5f);
  for (Vec3& p : mesh.positions) p = {p.x * 2, p.y * 0.3f, p.z * 0.3f};
  NormalRecalculator().recalculate(mesh);
  return mesh;
}

MeshData makeMagnetBlock() {
  MeshData mesh = makeIcosphere(3, 0.5f);
  for (Vec3& p : mesh.positions) {
    // Most of the way from the sphere to the cube around it: a bar with rounded edges.
    const float largest = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    const Vec3 onCube = p * (0.5f / largest);
    const Vec3 rounded = lerp(p, onCube, 0.8f);
    p = {rounded.x * 1.4f, rounded.y * 0.5f, rounded.z * 0.8f};
  }
  NormalRecalculator().recalculate(mesh);
  return mesh;
}

REGISTER_MESH("SlimeBlob", [] { return makeSlimeBlob(); });
REGISTER_MESH("SlimeSquashPad", makeSquashPad);
REGISTER_MESH("SlimeSpikes", makeSpikeLayer);
REGISTER_MESH("SlimeMagnetLayer", makeMagnetLayer);
REGISTER_MESH("SlimeBall", makeSlimeBall);
REGISTER_MESH("SlimeStrand", makeSlimeStrand);
REGISTER_MESH("MagnetBlock", makeMagnetBlock);

}  // namespace platform
