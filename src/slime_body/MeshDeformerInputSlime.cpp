/*
 * Fixes the deformer lookup to MeshDeformerSlime, so a plain MeshDeformer is not pressed.
 */
#include "slime_body/MeshDeformerInputSlime.h"

#include "slime_body/MeshDeformerSlime.h"

MeshDeformerInputSlime::MeshDeformerInputSlime() : PointerDeformerInput(deformerOfType<MeshDeformerSlime>, false) {}

REGISTER_TYPE(MeshDeformerInputSlime);
