/*
 * Typed reads of animation asset JSON: a value of the wrong shape ends in a LoadError carrying the
 * asset's label and a pointer to the spot. The checks go through fail(), which throws, so code
 * after a failed check can rely on it. Callers pass the pointer of the object being read and the
 * helpers append the key. A missing key is an error for required() and text(), while number(),
 * flag() and list() fall back.
 */
#include "platform/animation/AssetJson.h"

#include <nlohmann/json.hpp>

#include "platform/scene/SceneLoader.h"

namespace platform {

void AssetJson::fail(const std::string& pointer, const std::string& what) const {
  // The root's pointer is the empty string, which would leave a gap in the message, so it is shown
  // as "/".
  throw LoadError(label_ + ": at " + (pointer.empty() ? "/" : pointer) + ": " + what);
}

void AssetJson::expectKeys(const nlohmann::json& j, std::initializer_list<const char*> keys,
                           const std::string& pointer) const {
  if (!j.is_object()) fail(pointer, "expected an object");
  for (auto& [k, _] : j.items()) {
    bool known = false;
    for (const char* key : keys) known = known || k == key;
    if (!known) fail(pointer + "/" + k, "unknown key \"" + k + "\"");
  }
}

const nlohmann::json& AssetJson::required(const nlohmann::json& j, const char* key, const std::string& pointer) const {
  auto it = j.find(key);
  if (it == j.end()) fail(pointer, std::string("missing \"") + key + "\"");
  return *it;
}

std::string AssetJson::text(const nlohmann::json& j, const char* key, const std::string& pointer) const {
  const nlohmann::json& v = required(j, key, pointer);
  if (!v.is_string()) fail(pointer + "/" + key, "expected a string");
  return v.get<std::string>();
}

float AssetJson::number(const nlohmann::json& j, const char* key, float fallback, const std::string& pointer) const {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  // is_number() accepts integers too, so 2 and 2.0 both read as 2.0f. A key present with null is
  // an error, not a use of the fallback.
  if (!it->is_number()) fail(pointer + "/" + key, "expected a number");
  return it->get<float>();
}

bool AssetJson::flag(const nlohmann::json& j, const char* key, bool fallback, const std::string& pointer) const {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_boolean()) fail(pointer + "/" + key, "expected true or false");
  return it->get<bool>();
}

const nlohmann::json& AssetJson::list(const nlohmann::json& j, const char* key, const std::string& pointer) const {
  // Static because a reference is returned: an absent key yields an empty list that outlives the
  // call.
  static const nlohmann::json empty = nlohmann::json::array();
  auto it = j.find(key);
  if (it == j.end()) return empty;
  if (!it->is_array()) fail(pointer + "/" + key, "expected a list");
  return *it;
}

std::optional<Arg> AssetJson::argOf(const nlohmann::json& j) {
  if (j.is_boolean()) return j.get<bool>();
  // Must come before is_number(), which is also true for integers: 3 becomes an int Arg, 3.0 a
  // float Arg.
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  return std::nullopt;
}

nlohmann::json AssetJson::argJson(const Arg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  return nullptr;
}

}  // namespace platform
