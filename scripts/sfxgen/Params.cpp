/*
 * Looks up values in a JSON object by key and notes each key asked for, whether or not it is
 * present. The typed getters share one template, which uses the default only when the key is
 * absent. requireAllUsed must come after the last read, because it rejects keys that nobody has
 * asked for yet.
 */
#include "Params.h"

#include <stdexcept>
#include <utility>

namespace sfxgen {

// object_ is a reference, so the JSON must outlive this object.
Params::Params(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {
  if (!object_.is_object()) fail("a recipe must be a JSON object");
}

void Params::fail(const std::string& reason) const { throw std::runtime_error(where_ + ": " + reason); }

bool Params::has(const std::string& key) const {
  // Testing for a key counts as reading it.
  used_.insert(key);
  return object_.contains(key);
}

template <typename T>
T Params::read(const std::string& key, const T& fallback) const {
  used_.insert(key);
  auto it = object_.find(key);
  if (it == object_.end()) return fallback;
  try {
    // An explicit null is present, so it throws here instead of giving the default.
    return it->template get<T>();
  } catch (const nlohmann::json::exception&) {
    fail("'" + key + "' has the wrong type (" + it->dump() + ")");
  }
}

float Params::number(const std::string& key, float fallback) const { return read<float>(key, fallback); }
int Params::integer(const std::string& key, int fallback) const { return read<int>(key, fallback); }
bool Params::flag(const std::string& key, bool fallback) const { return read<bool>(key, fallback); }
std::string Params::text(const std::string& key, const std::string& fallback) const { return read<std::string>(key, fallback); }
std::vector<float> Params::numbers(const std::string& key, const std::vector<float>& fallback) const {
  return read<std::vector<float>>(key, fallback);
}

const nlohmann::json& Params::raw(const std::string& key) const {
  used_.insert(key);
  auto it = object_.find(key);
  if (it == object_.end()) fail("'" + key + "' is missing");
  return *it;
}

void Params::requireAllUsed() const {
  for (const auto& [key, value] : object_.items()) {
    if (!used_.contains(key)) fail("unknown parameter '" + key + "'");
  }
}

}  // namespace sfxgen
