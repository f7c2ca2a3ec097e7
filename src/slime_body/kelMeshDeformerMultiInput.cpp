/*
 * Binds the shared TouchDeformerInput to kelMeshDeformer as the deformer it looks for.
 */
#include "slime_body/kelMeshDeformerMultiInput.h"

#include "slime_body/kelMeshDeformer.h"

kelMeshDeformerMultiInput::kelMeshDeformerMultiInput() : TouchDeformerInput(deformerOfType<kelMeshDeformer>, "Slime", false) {}

REGISTER_TYPE(kelMeshDeformerMultiInput);
