#pragma once
// The data side of a template instance: its parameters filled into a copy of the template, and its
// override paths ("Title/Sub/Text.onClick.0.target") read and followed into a field's value.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// The object path from the template's root (may be empty), the component type, the field and the
// steps into the field's value.
struct OverridePath {
  std::string objectPath;
  std::string type;
  std::string field;
  std::vector<std::string> steps;

  // False when key is not "Object/Path/Type.field[.step...]" (or "Type.field...").
  static bool parse(const std::string& key, OverridePath& out);
};

// Replaces every string "$name" in j by the value of that parameter (names not in params stay).
void substituteParams(nlohmann::json& j, const nlohmann::json& params);

// The place steps lead to inside value: list elements by index, object keys by name (the last step
// may name a key not there yet). Null with what is wrong in error.
nlohmann::json* followSteps(nlohmann::json& value, const std::vector<std::string>& steps, const std::string& fieldName,
                            std::string& error);

}  // namespace platform
