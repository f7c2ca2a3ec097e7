#pragma once
// The software GL compiles each of our shaders with its code generator the first time it meets
// it, and keeps the result in its own disk cache; compiling reads in about 10 MB of the
// generator's code and heap that a launch with that cache full never touches. The build runs the
// game through every scene once (scripts/bake) and keeps the driver's cache folder it made; a
// launch that finds no driver cache of the player's own starts it from that copy. A folder of
// the player's own is never touched, nor one the driver is told to keep elsewhere or not at all.
// The driver files its programs under the number of processors the process may use: the copy
// serves launches with as many as the build had (otherwise they compile, as without it).

#include <filesystem>

namespace platform {

class ShaderCacheSeed {
 public:
  // Copies each folder of `baked` that `cacheHome` lacks into it, under the same name. Returns
  // false, with one warning, when a copy fails (the driver then compiles as on any first launch).
  static bool seed(const std::filesystem::path& baked, const std::filesystem::path& cacheHome);
  // For the game's driver: build/baked-shaders into $XDG_CACHE_HOME (or ~/.cache), once a run,
  // unless MESA_SHADER_CACHE_DIR or MESA_SHADER_CACHE_DISABLE is set.
  static void seedForThisRun();
};

}  // namespace platform
