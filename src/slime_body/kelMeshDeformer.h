#pragma once
// The slime body kelMeshDeformerMultiInput presses.

#include "slime_body/MeshDeformerBase.h"

class kelMeshDeformer : public MeshDeformerBase {
 public:
  static void describe(platform::TypeBuilder<kelMeshDeformer>& t) { t.inherit<MeshDeformerBase>(); }
};
