#pragma once
// Presses the MeshDeformer under the pointer while the primary button is held, and once more in
// the frame it goes down (so that frame gives the body two presses); squelch object "Squesh".

#include "slime_body/PointerDeformerInput.h"

class MeshDeformerInput : public PointerDeformerInput {
 public:
  MeshDeformerInput();
  static void describe(platform::TypeBuilder<MeshDeformerInput>& t) { t.inherit<PointerDeformerInput>(); }
};
