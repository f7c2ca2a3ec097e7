/*
 * Puts HideBanner into the type registry and adds no behaviour here.
 */
#include "ads/HideBanner.h"

REGISTER_TYPE(HideBanner);
