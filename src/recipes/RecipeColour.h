#pragma once
// The colour chosen in the first recipe, and the one safe way to pick a per-colour sprite.

#include <string>
#include <vector>

#include "platform/graphics/Sprite.h"

namespace RecipeColour {

// GameManager.ItemColorSelect − 1: the index into every per-colour array.
int index();
// Element index of list; out of range (a colour number never offered, a short list): one warning
// naming who asked, and the first element (null for an empty list).
platform::SpriteRef pick(const std::vector<platform::SpriteRef>& list, int index, const std::string& who);
// pick() at the chosen colour.
platform::SpriteRef chosen(const std::vector<platform::SpriteRef>& list, const std::string& who);

}  // namespace RecipeColour
