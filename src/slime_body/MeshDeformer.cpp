/*
 * Registers MeshDeformer as its own type; the behaviour is all inherited.
 */
#include "slime_body/MeshDeformer.h"

REGISTER_TYPE(MeshDeformer);
