#pragma once
// The parameters of one recipe (a JSON object), read by name with defaults. Every key a recipe
// reads is remembered, so a misspelt key in the clip table is reported instead of silently ignored.

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sfxgen {

class Params {
 public:
  Params(const nlohmann::json& object, std::string where);

  bool has(const std::string& key) const;
  float number(const std::string& key, float fallback) const;
  int integer(const std::string& key, int fallback) const;
  bool flag(const std::string& key, bool fallback) const;
  std::string text(const std::string& key, const std::string& fallback) const;
  std::vector<float> numbers(const std::string& key, const std::vector<float>& fallback) const;
  // Nested data (melodies, layers); throws when the key is missing.
  const nlohmann::json& raw(const std::string& key) const;

  const std::string& where() const { return where_; }
  [[noreturn]] void fail(const std::string& reason) const;

  // Keys never read are typos or leftovers: make them an error.
  void requireAllUsed() const;

 private:
  template <typename T>
  T read(const std::string& key, const T& fallback) const;

  const nlohmann::json& object_;
  std::string where_;
  mutable std::set<std::string> used_;
};

}  // namespace sfxgen
