#pragma once
// Where the game's data lives: the asset folder (scenes, resources, sprites...) and the folder of
// assets generated at build time (sounds), searched in that order.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Assets {
 public:
  static void setRoot(const std::string& dir);
  static const std::string& root();
  static void setGeneratedRoot(const std::string& dir);
  static const std::string& generatedRoot();
  // The full path of an asset given relative to the asset folder, or nullopt when it is nowhere.
  static std::optional<std::string> find(const std::string& relative);
  static bool readText(const std::string& path, std::string& out);
  // Parses a JSON file; on failure error says "path:line:column: what".
  static std::optional<nlohmann::json> readJson(const std::string& path, std::string& error);
  // The same for text already read; path names it in the error.
  static std::optional<nlohmann::json> parseJson(const std::string& text, const std::string& path, std::string& error);
};

}  // namespace platform
