#pragma once
// The palette every scene shares: at least 12 bright, soft slime colours in a fixed order, as the
// materials "Slime/<colour>" ("Slime/Pink" ...) that scenes name.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/Material.h"

class SlimePalette {
 public:
  static const std::vector<std::pair<std::string, platform::Color>>& colours();
  // The material of the colour at index, counting round the palette.
  static platform::MaterialRef material(size_t index);
};
