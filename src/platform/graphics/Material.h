#pragma once
// How a mesh's surface looks: colour, texture and shading. Materials are shared by name; an object
// that changes its colour gets its own copy (MeshRenderer::material()).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

namespace platform {

enum class Shading { Unlit, Lit, Slime };

struct Material {
  std::string name;
  Color color = Color::white();
  std::string texture;  // a sprite name, or empty
  Shading shading = Shading::Lit;
  bool transparent = false;
  bool doubleSided = false;
  float gloss = 0.85f;
  float translucency = 0.6f;
  float rim = 0.7f;
};

using MaterialRef = std::shared_ptr<const Material>;

// Materials by name: materials/<name>.json, or a family the game makes in code under a name
// prefix (a palette: "Slime/Pink" ...).
class MaterialLibrary {
 public:
  static MaterialRef find(const std::string& name, std::string& error);

  // Makes the material named prefix + rest (its name is already set); false with the error when
  // the family has no such member.
  using FamilyMaker = bool (*)(const std::string& rest, Material& out, std::string& error);
  // A name that starts with prefix is looked up in the family instead of materials/. Returns true,
  // for registering at start-up.
  static bool addFamily(const std::string& prefix, FamilyMaker make);
};

template <>
struct FieldCodec<MaterialRef> {
  static void read(const nlohmann::json& j, MaterialRef& v, FieldReader&);
  static nlohmann::json write(const MaterialRef& v, FieldWriter&) {
    return v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
  }
};

}  // namespace platform
