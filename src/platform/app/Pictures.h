#pragma once
// Where the game saves pictures the player makes: $XDG_PICTURES_DIR, else ~/Pictures; headless
// runs (tests, scripted play) write next to the store file instead, so they never touch the
// user's folders.

#include <string>

#include "platform/gpu/Image.h"

namespace platform {

class Pictures {
 public:
  static std::string folder();
  // Writes the picture as <folder>/<stem>-<date>_<time>.png (a number added when that name is
  // taken). Returns the path, or empty with the reason in `error`.
  static std::string save(const Image& picture, const std::string& stem, std::string& error);
};

}  // namespace platform
