#pragma once
// Presses the MeshDeformerSlime under the pointer every frame the primary button is held;
// squelch object "Squesh".

#include "slime_body/PointerDeformerInput.h"

class MeshDeformerInputSlime : public PointerDeformerInput {
 public:
  MeshDeformerInputSlime();
  static void describe(platform::TypeBuilder<MeshDeformerInputSlime>& t) { t.inherit<PointerDeformerInput>(); }
};
