#pragma once
// The slime body MeshDeformerInputSlime presses.

#include "slime_body/MeshDeformerBase.h"

class MeshDeformerSlime : public MeshDeformerBase {
 public:
  static void describe(platform::TypeBuilder<MeshDeformerSlime>& t) { t.inherit<MeshDeformerBase>(); }
};
