/*
 * Three independent helpers carry an override from text to a place in JSON. A key is split into
 * object path, type, field and steps; parameters are swapped into strings throughout a tree; and
 * steps are walked down to a pointer the caller can write through. They keep no state and report
 * bad input by return value.
 */
#include "platform/scene/TemplateOverrides.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace platform {

using nlohmann::json;

// "Title/Sub/Text.onClick.0.target" gives objectPath "Title/Sub", type "Text", field "onClick" and
// steps "0", "target". The first dot ends the path, so object names can't contain one. On false,
// out may be partly filled.
bool OverridePath::parse(const std::string& key, OverridePath& out) {
  size_t dot = key.find('.');
  if (dot == std::string::npos) return false;
  std::string left = key.substr(0, dot);
  size_t slash = left.rfind('/');
  out.objectPath = slash == std::string::npos ? "" : left.substr(0, slash);
  out.type = slash == std::string::npos ? left : left.substr(slash + 1);
  std::string rest = key.substr(dot + 1);
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    size_t next = rest.find('.', start);
    parts.push_back(rest.substr(start, next - start));
    if (next == std::string::npos) break;
    start = next + 1;
  }
  for (auto& p : parts)
    if (p.empty()) return false;
  if (out.type.empty()) return false;
  out.field = parts.front();
  out.steps.assign(parts.begin() + 1, parts.end());
  return true;
}

void substituteParams(json& j, const json& params) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s.size() > 1 && s[0] == '$')
      if (auto it = params.find(s.substr(1)); it != params.end()) j = *it;
  } else if (j.is_structured()) {
    for (auto& v : j) substituteParams(v, params);
  }
}

json* followSteps(json& value, const std::vector<std::string>& steps, const std::string& fieldName, std::string& error) {
  json* at = &value;
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string& step = steps[i];
    bool last = i + 1 == steps.size();
    if (at->is_array()) {
      char* end = nullptr;
      unsigned long index = std::strtoul(step.c_str(), &end, 10);
      if (step.empty() || *end != '\0' || index >= at->size()) {
        error = "\"" + step + "\" is not an element of " + fieldName + " (it has " + std::to_string(at->size()) + ")";
        return nullptr;
      }
      at = &(*at)[index];
    } else if (at->is_object() && (last || at->contains(step))) {
      // For a missing last key, operator[] inserts a null here, which changes value itself.
      at = &(*at)[step];
    } else {
      error = "\"" + step + "\" is not inside " + fieldName;
      return nullptr;
    }
  }
  return at;
}

}  // namespace platform
