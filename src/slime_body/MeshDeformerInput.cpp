/*
 * Fixes the deformer lookup to MeshDeformer; the pointer handling is inherited.
 */
#include "slime_body/MeshDeformerInput.h"

#include "slime_body/MeshDeformer.h"

MeshDeformerInput::MeshDeformerInput() : PointerDeformerInput(deformerOfType<MeshDeformer>, true) {}

REGISTER_TYPE(MeshDeformerInput);
