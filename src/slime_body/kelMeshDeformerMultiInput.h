#pragma once
// Presses the kelMeshDeformer under a moving first finger and under the held primary button;
// squelch object "Slime".

#include "slime_body/TouchDeformerInput.h"

class kelMeshDeformerMultiInput : public TouchDeformerInput {
 public:
  kelMeshDeformerMultiInput();
  static void describe(platform::TypeBuilder<kelMeshDeformerMultiInput>& t) { t.inherit<TouchDeformerInput>(); }
};
