#pragma once
// The clip table: every sound the game plays, by its exact clip name, with the recipe that makes it.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Signal.h"

namespace sfxgen {

struct ClipRecipe {
  std::string name;
  nlohmann::json recipe;
};

struct ClipTable {
  int rate = 22050;
  std::vector<ClipRecipe> clips;
};

// Throws std::runtime_error naming the file and what is wrong with it.
ClipTable loadClipTable(const std::filesystem::path& path);

// Renders, loops or trims, and levels one clip. Throws naming the clip on a bad recipe.
Signal renderClip(const ClipRecipe& clip, int rate);

}  // namespace sfxgen
