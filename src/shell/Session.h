#pragma once
// What one scene hands to the next for the run of the game, kept in one record so that it can
// be started afresh (the tests do, before each one). The classes that own these values by name
// reach them through references into this record: `selection_scene::selectionVal`,
// `home_script::activeBtns`, `scene_1::clrVal`, `scene_1::nameColor` and `GameManager::Instance()`.
//
// Colour numbers. The player's colour choice indexes a palette in one of two ways, and every
// reader goes through `paletteIndex` so the two never mix:
//   - FromOne: ordinary palettes. Colour 1 is element 0. `GameManager.ItemColorSelect` and the
//     lab's `scene_1.clrVal` count this way.
//   - FromZero: the magnetic palette (`ColorMaterialList.MagnaticSlimeColor`) and the poke
//     scene's colour list, indexed by `scene_1.clrVal` as it stands.
// An index outside its list is the reader's to handle (`ColorMaterialList::pick`: the first
// element with a warning).

#include <string>

#include "shell/GameManager.h"

enum class PaletteBase { FromOne, FromZero };

// The list element a colour number stands for.
constexpr int paletteIndex(int colour, PaletteBase base) { return base == PaletteBase::FromOne ? colour - 1 : colour; }

struct Session {
  int selectionVal = 0;   // selection_scene::selectionVal
  int activeBtns = 0;     // home_script::activeBtns
  std::string nameColor;  // scene_1::nameColor
  int clrVal = 0;         // scene_1::clrVal
  GameManager gameManager;

  // The record of this run.
  static Session& current();
  // Everything back to its value at launch.
  static void reset();
};
