#pragma once
// The slime body the mouse and multi-touch inputs press (MeshDeformerInput, MeshDeformerMultiInput).

#include "slime_body/MeshDeformerBase.h"

class MeshDeformer : public MeshDeformerBase {
 public:
  static void describe(platform::TypeBuilder<MeshDeformer>& t) { t.inherit<MeshDeformerBase>(); }
};
