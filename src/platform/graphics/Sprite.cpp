/*
 * Turns sprite names into shared Sprite objects, for code and for JSON fields. The first
 * successful lookup of a name is cached for the whole run, so later ones return the same object.
 */
#include "platform/graphics/Sprite.h"

#include <unordered_map>
#include <nlohmann/json.hpp>

#include "platform/scene/Assets.h"

namespace platform {

SpriteRef SpriteLibrary::find(const std::string& name, std::string& error) {
  static std::unordered_map<std::string, SpriteRef> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  // The order matters: an .svg wins over a .png of the same name.
  for (const char* ext : {".svg", ".png"}) {
    if (auto path = Assets::find("sprites/" + name + ext)) {
      auto s = std::make_shared<const Sprite>(Sprite{name, *path, 100});
      cache.emplace(name, s);
      return s;
    }
  }
  // Misses are not cached, so a later call searches again.
  error = "no sprite named \"" + name + "\" (sprites/" + name + ".svg or .png)";
  return nullptr;
}

void FieldCodec<SpriteRef>::read(const nlohmann::json& j, SpriteRef& v, FieldReader&) {
  if (j.is_null()) { v.reset(); return; }
  if (!j.is_string()) throw FieldError("expected a sprite name");
  std::string error;
  v = SpriteLibrary::find(j.get<std::string>(), error);
  if (!v) throw FieldError(error);
}

}  // namespace platform
