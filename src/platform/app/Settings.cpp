/*
 * Keeps the parsed settings in one static JSON object, which load replaces as a whole and the
 * string lookups read, so load has to run before they can find anything.
 */
#include "platform/app/Settings.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Assets.h"

namespace platform {

namespace {
nlohmann::json& data() {
  static nlohmann::json d = nlohmann::json::object();
  return d;
}
}  // namespace

bool Settings::load(std::string& error) {
  auto path = Assets::find("settings.json");
  if (!path) return true;
  auto parsed = Assets::readJson(*path, error);
  if (!parsed) return false;
  if (!parsed->is_object()) {
    error = *path + ": at /: expected an object";
    return false;
  }
  // Reached only after the parse and the object check, so a bad file leaves the previous settings
  // in place.
  data() = std::move(*parsed);
  return true;
}

std::string Settings::applicationIdentifier() { return value("applicationIdentifier"); }

std::string Settings::url(const std::string& name) {
  // Indexing a missing key inserts a null, which the object check then turns into an empty result.
  auto& urls = data()["urls"];
  if (!urls.is_object() || !urls.contains(name) || !urls[name].is_string()) return {};
  return urls[name].get<std::string>();
}

std::string Settings::value(const std::string& name) {
  auto& d = data();
  if (!d.contains(name) || !d[name].is_string()) return {};
  return d[name].get<std::string>();
}

}  // namespace platform
