#pragma once
// Reading animation assets: every complaint names the file and the place inside it, the way
// scene files do ("animations/Hand.json: at /controller/states/1/clip: no clip named ...").

#include <initializer_list>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Arg.h"

namespace platform {

class AssetJson {
 public:
  explicit AssetJson(std::string label) : label_(std::move(label)) {}

  const std::string& label() const { return label_; }
  [[noreturn]] void fail(const std::string& pointer, const std::string& what) const;
  // An object with only these keys.
  void expectKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, const std::string& pointer) const;
  const nlohmann::json& required(const nlohmann::json& j, const char* key, const std::string& pointer) const;
  std::string text(const nlohmann::json& j, const char* key, const std::string& pointer) const;
  float number(const nlohmann::json& j, const char* key, float fallback, const std::string& pointer) const;
  bool flag(const nlohmann::json& j, const char* key, bool fallback, const std::string& pointer) const;
  const nlohmann::json& list(const nlohmann::json& j, const char* key, const std::string& pointer) const;

  // The argument of an operation named in data (a number, true/false or a string), or nullopt.
  static std::optional<Arg> argOf(const nlohmann::json& j);
  static nlohmann::json argJson(const Arg& arg);

 private:
  std::string label_;
};

}  // namespace platform
