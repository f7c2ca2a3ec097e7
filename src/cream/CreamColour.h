#pragma once
// The colour rule of the cream activities: the magnetic palette of the behaviour's own object
// when the lab chose "Magnatic", otherwise the ordinary colour number (from 1) of `slimeMat`.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/graphics/Material.h"

platform::MaterialRef creamColour(const platform::Behaviour& self, const std::vector<platform::MaterialRef>& slimeMat);

// Cream pressed onto a slime of its own colour would vanish into it: the dollops are drawn in a
// lighter, opaque, glossy tone of that colour with a bright rim, and the ring pressed round them
// in a deeper shade of it, like the outline of the game's drawings. One material per colour.
platform::MaterialRef creamTone(const platform::MaterialRef& colour);
platform::MaterialRef creamRingTone(const platform::MaterialRef& colour);
