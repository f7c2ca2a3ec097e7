#pragma once
// Every scene the game's code loads by name. Code names scenes only through these, and a test
// checks the whole list against the build list, so a renamed scene fails a test, not a button.

#include <array>

namespace SceneNames {

inline constexpr const char* kTitle = "MainMenuSlim";
inline constexpr const char* kRecipeSelection = "SlimeSelection";
inline constexpr const char* kActivitySelection = "seletion";
inline constexpr const char* kLab = "scene_1";
inline constexpr const char* kHotBall = "HOT BALL";
inline constexpr const char* kSlimeSimulate = "SlimeSimulate";
inline constexpr const char* kSlimeColoring = "SlimeColoring";
inline constexpr const char* kFirstRecipe = "SlimScene1";
inline constexpr const char* kSlimeMaking = "Slime making";
// The play activities of the lab's second panel (and of the soap scene's).
inline constexpr const char* kStainer = "slime stainer";
inline constexpr const char* kRope = "rope";
inline constexpr const char* kStretch = "slime stretch";
inline constexpr const char* kHotBallFromLab = "HOT BALL 1";
inline constexpr const char* kMagnet = "magnet and slime";
// Where the finger-press and the press-and-gauge recipes lead on.
inline constexpr const char* kSquash = "SMScene11stick";
inline constexpr const char* kRecipeStretch = "SMScene10Stratch";
// The recipe types 1 to 6 of the recipe selection.
inline constexpr std::array<const char*, 6> kRecipes = {"SlimScene3", "SlimScene4", "SlimScene5",
                                                         "SlimScene6", "SlimScene7", "SlimeSimulator"};

inline constexpr std::array<const char*, 22> kAll = {
    kTitle,       kRecipeSelection, kActivitySelection, kLab,        kHotBall,    kSlimeSimulate, kSlimeColoring, kFirstRecipe,
    kSlimeMaking, kRecipes[0],      kRecipes[1],        kRecipes[2], kRecipes[3], kRecipes[4],    kRecipes[5],
    kStainer,     kRope,            kStretch,           kHotBallFromLab, kMagnet,     kSquash,        kRecipeStretch};

}  // namespace SceneNames
