/*
 * Puts BannerHider into the type registry and adds no behaviour here.
 */
#include "ads/BannerHider.h"

REGISTER_TYPE(BannerHider);
