/*
 * Registers kelMeshDeformer, which takes its behaviour from MeshDeformerBase, as its own type.
 */
#include "slime_body/kelMeshDeformer.h"

REGISTER_TYPE(kelMeshDeformer);
