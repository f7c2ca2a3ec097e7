/*
 * Registers ExtraDestroy as a component type; its behaviour is inherited.
 */
#include "ExtraDestroy.h"
REGISTER_TYPE(ExtraDestroy);
