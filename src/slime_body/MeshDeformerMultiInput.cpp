/*
 * Fixes the deformer lookup to MeshDeformer; the touch handling is inherited.
 */
#include "slime_body/MeshDeformerMultiInput.h"

#include "slime_body/MeshDeformer.h"

MeshDeformerMultiInput::MeshDeformerMultiInput() : TouchDeformerInput(deformerOfType<MeshDeformer>, "slime_s", true) {}

REGISTER_TYPE(MeshDeformerMultiInput);
