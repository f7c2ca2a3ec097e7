#pragma once
// The colour rule of the cream activities: the magnetic palette of the behaviour's own object
// when the lab chose "Magnatic", otherwise the ordinary colour number (from 1) of `slimeMat`.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/graphics/Material.h"

platform::MaterialRef creamColour(const platform::Behaviour& self, const std::vector<platform::MaterialRef>& slimeMat);
