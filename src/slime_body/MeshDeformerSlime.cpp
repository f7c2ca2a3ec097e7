/*
 * Registers MeshDeformerSlime separately, so an input can look up this type alone.
 */
#include "slime_body/MeshDeformerSlime.h"

REGISTER_TYPE(MeshDeformerSlime);
