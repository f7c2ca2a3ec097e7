#pragma once
// Stretches the mesh of its object along one of its local axes by a signed amount, and changes
// its girth the other way so the body seems to keep its volume: a positive amount pulls it long
// and thin, a negative one squashes it short and fat. The part of the mesh at `anchor` stays put
// (0: the end at the axis' low side, 1: the high end). The girth changes most in the middle and
// not at the ends, like a strand of slime pulled between two points.
//
// The mesh is the object's own instance from its MeshFilter, or, on an object that only has a
// SkinnedMeshRenderer, a copy of the renderer's mesh that the renderer then draws. The mesh is
// rewritten (positions and normals) whenever the amount changes, and never otherwise.
//
//   {"type": "StretchModifier", "axis": "X", "amplification": 0.25, "anchor": 0}

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/mesh/MeshData.h"
#include "platform/mesh/NormalRecalculator.h"

namespace platform {

enum class StretchAxis { X, Y, Z };

class StretchModifier : public Component {
 public:
  StretchAxis axis = StretchAxis::Y;
  float amplification = 0.25f;  // length gained per unit of amount: 1 + amplification * amount
  float anchor = 0;             // 0..1 along the mesh's extent on the axis
  float bulge = 1;              // share of the volume-keeping girth change applied (0: none)
  float minimumLength = 0.1f;   // the shortest a squash may make the mesh, as a share of its length

  static void describe(TypeBuilder<StretchModifier>& t);

  float amount() const { return amount_; }
  // Non-finite amounts are refused with a warning; the mesh keeps its shape.
  void setAmount(float amount);
  // The length factor along the axis at the current amount.
  float lengthFactor() const;
  // Where a point of the rest mesh is drawn at the current amount (local space).
  Vec3 stretchedPoint(Vec3 rest) const;
  // The mesh being stretched, or null when the object has none.
  const MeshData* mesh() const { return mesh_; }

  void awake() override;
  void dump(nlohmann::json& out) const override;

 private:
  bool bind();
  MeshData* editableMesh();
  void apply();

  float amount_ = 0;
  MeshData* mesh_ = nullptr;
  std::shared_ptr<MeshData> ownCopy_;  // the renderer's mesh, when there is no MeshFilter
  std::vector<Vec3> rest_;
  Vec3 restMin_, restMax_;
  NormalRecalculator normals_;
  bool warned_ = false;
};

}  // namespace platform
