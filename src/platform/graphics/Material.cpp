/*
 * Finds materials by name and shares one constant copy of each. A name is looked up in the cache,
 * then among the registered prefixes, whose makers build the material in code, and last as a JSON
 * file; the result is cached for the rest of the run.
 */
#include "platform/graphics/Material.h"

#include <unordered_map>
#include <nlohmann/json.hpp>

#include "platform/scene/Assets.h"

namespace platform {

namespace {

std::unordered_map<std::string, MaterialRef>& cache() {
  static std::unordered_map<std::string, MaterialRef> c;
  return c;
}

struct Family {
  std::string prefix;
  MaterialLibrary::FamilyMaker make;
};

// Built on first use, so addFamily() also works from the initialiser of a static in another source
// file.
std::vector<Family>& families() {
  static std::vector<Family> f;
  return f;
}

// The first family added wins when several prefixes match. The pointer holds only until another
// family is added.
const Family* familyOf(const std::string& name) {
  for (const Family& f : families())
    if (name.rfind(f.prefix, 0) == 0) return &f;
  return nullptr;
}

bool readMaterialFile(const std::string& path, Material& m, std::string& error) {
  auto data = Assets::readJson(path, error);
  if (!data) return false;
  // The order must match the Shading values, since the result of readEnum is cast directly.
  static const std::vector<std::string> shadings = {"Unlit", "Lit", "Slime"};
  struct NoRefs : FieldReader {
    GameObject* resolveObject(const std::string&) override { throw FieldError("materials refer to no objects"); }
  } refs;
  try {
    // Keys left out keep the Material's defaults; an unknown key rejects the whole file, so a
    // misspelt one is reported.
    for (auto& [key, value] : data->items()) {
      if (key == "color") FieldCodec<Color>::read(value, m.color, refs);
      else if (key == "texture") FieldCodec<std::string>::read(value, m.texture, refs);
      else if (key == "shading") m.shading = static_cast<Shading>(readEnum(value, shadings));
      else if (key == "transparent") FieldCodec<bool>::read(value, m.transparent, refs);
      else if (key == "doubleSided") FieldCodec<bool>::read(value, m.doubleSided, refs);
      else if (key == "gloss") FieldCodec<float>::read(value, m.gloss, refs);
      else if (key == "translucency") FieldCodec<float>::read(value, m.translucency, refs);
      else if (key == "rim") FieldCodec<float>::read(value, m.rim, refs);
      else throw FieldError("unknown material key \"" + key + "\"");
    }
  } catch (const FieldError& e) {
    error = path + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace

bool MaterialLibrary::addFamily(const std::string& prefix, FamilyMaker make) {
  families().push_back({prefix, make});
  return true;
}

// Failures return null with error set and are not cached, so a later call tries again. A family
// takes precedence over a file of the same name, and its maker gets the rest of the name:
// "goo-red" with prefix "goo-" passes "red".
MaterialRef MaterialLibrary::find(const std::string& name, std::string& error) {
  auto& c = cache();
  if (auto it = c.find(name); it != c.end()) return it->second;
  Material m;
  if (const Family* family = familyOf(name)) {
    m.name = name;
    if (!family->make(name.substr(family->prefix.size()), m, error)) return nullptr;
  } else if (auto path = Assets::find("materials/" + name + ".json")) {
    if (!readMaterialFile(*path, m, error)) return nullptr;
    m.name = name;
  } else {
    error = "no material named \"" + name + "\"";
    return nullptr;
  }
  auto shared = std::make_shared<const Material>(std::move(m));
  c.emplace(name, shared);
  return shared;
}

void FieldCodec<MaterialRef>::read(const nlohmann::json& j, MaterialRef& v, FieldReader&) {
  // Null is a valid way to say no material, unlike an unknown name, which throws.
  if (j.is_null()) { v.reset(); return; }
  if (!j.is_string()) throw FieldError("expected a material name");
  std::string error;
  v = MaterialLibrary::find(j.get<std::string>(), error);
  if (!v) throw FieldError(error);
}

}  // namespace platform
