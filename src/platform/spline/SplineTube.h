#pragma once
// Draws the object's Spline as a soft tube of piped cream: round in section with a few ridges
// that swirl along its length, thick by each point's size, with round ends. It writes the
// MeshFilter's own mesh; after a change only the rings of the segments that moved are rebuilt,
// so a growing line costs the same per new point however long it already is. Fewer than two
// points draw nothing.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/mesh/MeshData.h"

namespace platform {

class Spline;

struct TubeRing {
  Vec3 centre;
  Vec3 tangent;
  Vec3 normal;
  float arc = 0;
  float radius = 0;
};

class SplineTube : public Behaviour {
 public:
  float radius = 0.25f;          // at point size 1
  int sides = 18;                // at least 3
  int samplesPerSegment = 3;     // at least 1
  int ridges = 6;                // swirled grooves of a star nozzle
  float ridgeDepth = 0.12f;      // of the radius
  float twist = 0.35f;           // turns of the swirl per unit of length
  int capSteps = 5;

  static void describe(TypeBuilder<SplineTube>& t);
  void awake() override;
  void lateUpdate() override;

  // Brings the mesh up to date with the spline now (the renderer does it every frame anyway).
  void rebuild();
  int ringCount() const { return static_cast<int>(rings_.size()); }
  const MeshData* meshData() const { return mesh_; }
  void dump(nlohmann::json& out) const override;

 private:
  Spline* spline() const;
  void truncateTo(int ringsKept);
  void appendRing(const Spline& s, float u);
  void writeRing(const TubeRing& ring, float shrink, float push);
  void writeCaps();
  void writeCap(const TubeRing& ring, float direction);
  Vec3 curveAt(const Spline& s, float u) const;
  float sizeAt(const Spline& s, float u) const;
  int vertsPerRing() const { return sides + 1; }

  MeshData* mesh_ = nullptr;
  std::vector<TubeRing> rings_;
};

}  // namespace platform
