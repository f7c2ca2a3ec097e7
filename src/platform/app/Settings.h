#pragma once
// The settings file (assets/settings.json): the application identifier and the pages the game
// opens, so that no address is built into the code.

#include <string>

namespace platform {

class Settings {
 public:
  // False with a message when the file exists but is bad; a missing file leaves everything empty.
  static bool load(std::string& error);
  static std::string applicationIdentifier();
  // A URL setting by name ("" when there is none).
  static std::string url(const std::string& name);
  static std::string value(const std::string& name);
};

}  // namespace platform
