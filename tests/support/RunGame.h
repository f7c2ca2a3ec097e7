#pragma once
// Runs the game executable headless and collects what it wrote.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

struct GameRun {
  int status = -1;
  std::vector<nlohmann::json> trace;
  std::string stderrText;
  std::vector<nlohmann::json> events(const std::string& ev) const;
  // The "dump" lines of one object, in order.
  std::vector<nlohmann::json> dumpsOf(const std::string& object) const;
};

// args go after "--headless"; script is the script file unless args name their own --script.
GameRun runGame(const std::vector<std::string>& args, const std::string& script);

}  // namespace testing_support
