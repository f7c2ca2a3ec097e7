#pragma once
// The recipe scenes played headless the way a player reaches them: from the splash through the
// consent screen, the title and the activity selection into the first recipe, and from there
// through the loading screen and the recipe selection into a recipe type. The sound manager
// lives in the splash, so only this path hears the game's sounds.

#include <string>
#include <vector>

#include "../support/RunGame.h"

namespace recipe_play {

// Splash to the first recipe, arriving in "SlimScene1".
std::string toFirstRecipe();
// The first recipe played to its end with colour `colour`, then Next: arrives in "SlimeSelection".
std::string firstRecipe(int colour);
// In "SlimeSelection": picks recipe type `type` (1 to 5) and opens it.
std::string pickType(int type);

// Splash to recipe type `type` made with colour `colour`.
std::string toRecipeType(int type, int colour);
// n taps on the named object, `gap` seconds apart.
std::string taps(const std::string& name, int n, double gap);

testing_support::GameRun play(const std::string& script);
// The same script again, ending with a picture at game second `at`, kept in
// build/screenshots/<scene>/<name>.png.
void screenshot(const std::string& script, const std::string& scene, const std::string& name, double at);

std::vector<std::string> scenes(const testing_support::GameRun& run);
std::vector<std::string> sfx(const testing_support::GameRun& run);  // clips of played effects, in order
int interstitials(const testing_support::GameRun& run, const std::string& network);
// Game time of the first trace line that loads `scene` (−1 when it never loads).
double loadedAt(const testing_support::GameRun& run, const std::string& scene);
// Effects played at or after game time `from`.
std::vector<std::string> sfxFrom(const testing_support::GameRun& run, double from);
std::vector<nlohmann::json> dumps(const testing_support::GameRun& run, const std::string& name);
int count(const std::vector<std::string>& list, const std::string& item);

}  // namespace recipe_play
