/*
 * Registers dest_obj with the type registry; its behaviour is inherited.
 */
#include "dest_obj.h"
REGISTER_TYPE(dest_obj);
