#pragma once
// Presses the MeshDeformer under a moving first finger (not while a user-interface element is
// selected) and under the held primary button; squelch object "slime_s".

#include "slime_body/TouchDeformerInput.h"

class MeshDeformerMultiInput : public TouchDeformerInput {
 public:
  MeshDeformerMultiInput();
  static void describe(platform::TypeBuilder<MeshDeformerMultiInput>& t) { t.inherit<TouchDeformerInput>(); }
};
