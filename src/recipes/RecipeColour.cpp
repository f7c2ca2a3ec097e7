/*
 * Turns the stored colour number, which counts from 1, into a list position and returns the sprite
 * there, or a fallback.
 */
#include "recipes/RecipeColour.h"

#include "platform/log/Log.h"
#include "shell/Session.h"

using namespace platform;

namespace RecipeColour {

int index() { return paletteIndex(GameManager::Instance().ItemColorSelect, PaletteBase::FromOne); }

SpriteRef pick(const std::vector<SpriteRef>& list, int i, const std::string& who) {
  // The sign is tested before the cast, because -1 as size_t would be a huge number.
  if (i >= 0 && static_cast<size_t>(i) < list.size()) return list[static_cast<size_t>(i)];
  Log::warning(who + ": colour index " + std::to_string(i) + " is outside its " + std::to_string(list.size()) +
               " sprites; the first is shown");
  return list.empty() ? nullptr : list.front();
}

SpriteRef chosen(const std::vector<SpriteRef>& list, const std::string& who) { return pick(list, index(), who); }

}  // namespace RecipeColour
