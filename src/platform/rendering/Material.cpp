/*
 * Resolves material names to shared, read-only materials, each built on its first successful
 * lookup and then kept in one map for the whole process. A lookup tries that map, then the slime
 * palette for names that start with "Slime/", and otherwise a JSON file. A failure returns null
 * with the reason in the error string and is not remembered, so asking again tries again. The
 * field codec turns that null into a FieldError.
 */
#include "platform/rendering/Material.h"

#include <unordered_map>
#include <nlohmann/json.hpp>

#include "platform/scene/Assets.h"

namespace platform {

namespace {

std::unordered_map<std::string, MaterialRef>& cache() {
  static std::unordered_map<std::string, MaterialRef> c;
  return c;
}

Material slimeMaterial(const std::string& name, Color color) {
  Material m;
  m.name = name;
  m.color = color;
  m.shading = Shading::Slime;
  m.transparent = true;
  return m;
}

// Keys the file leaves out keep the defaults of Material. On failure m may be half filled, so the
// caller must drop it.
bool readMaterialFile(const std::string& path, Material& m, std::string& error) {
  auto data = Assets::readJson(path, error);
  if (!data) return false;
  // Must stay in the order of the Shading enum, because the value readEnum gives for this list is
  // cast straight to it.
  static const std::vector<std::string> shadings = {"Unlit", "Lit", "Slime"};
  struct NoRefs : FieldReader {
    GameObject* resolveObject(const std::string&) override { throw FieldError("materials refer to no objects"); }
  } refs;
  try {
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

const std::vector<std::pair<std::string, Color>>& MaterialLibrary::slimePalette() {
  static const std::vector<std::pair<std::string, Color>> palette = {
      {"Pink", {1.00f, 0.45f, 0.70f}},   {"Sky", {0.35f, 0.72f, 1.00f}},    {"Lime", {0.55f, 0.92f, 0.30f}},
      {"Lemon", {1.00f, 0.90f, 0.30f}},  {"Tangerine", {1.00f, 0.60f, 0.25f}}, {"Grape", {0.62f, 0.42f, 0.95f}},
      {"Mint", {0.40f, 0.95f, 0.78f}},   {"Cherry", {0.95f, 0.25f, 0.35f}}, {"Ocean", {0.20f, 0.45f, 0.90f}},
      {"Bubblegum", {0.98f, 0.62f, 0.88f}}, {"Peach", {1.00f, 0.75f, 0.60f}}, {"Pearl", {0.94f, 0.94f, 0.98f}},
  };
  return palette;
}

// The index wraps, so any number gives a colour: with 12 colours, 14 % 12 = 2 picks Lime. The
// error is dropped because the name comes from the palette itself.
MaterialRef MaterialLibrary::slimeColor(size_t index) {
  const auto& p = slimePalette();
  std::string error;
  return find("Slime/" + p[index % p.size()].first, error);
}

MaterialRef MaterialLibrary::find(const std::string& name, std::string& error) {
  auto& c = cache();
  if (auto it = c.find(name); it != c.end()) return it->second;
  Material m;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (name.rfind("Slime/", 0) == 0) {
    bool found = false;
    for (auto& [colour, value] : slimePalette())
      if ("Slime/" + colour == name) {
        m = slimeMaterial(name, value);
        found = true;
      }
    if (!found) {
      error = "no slime colour named \"" + name.substr(6) + "\"";
      return nullptr;
    }
  } else if (auto path = Assets::find("materials/" + name + ".json")) {
    if (!readMaterialFile(*path, m, error)) return nullptr;
    // A file has no name key; the lookup name is stored because the codec writes it back out.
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
  // Null clears the reference, matching what write produces for an empty one.
  if (j.is_null()) { v.reset(); return; }
  if (!j.is_string()) throw FieldError("expected a material name");
  std::string error;
  v = MaterialLibrary::find(j.get<std::string>(), error);
  if (!v) throw FieldError(error);
}

}  // namespace platform
