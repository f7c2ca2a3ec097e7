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

// Materials by name: materials/<name>.json, or the slime palette ("Slime/Pink" ...) made in code.
class MaterialLibrary {
 public:
  static MaterialRef find(const std::string& name, std::string& error);
  // The palette every scene shares: at least 12 bright, soft slime colours, in a fixed order.
  static const std::vector<std::pair<std::string, Color>>& slimePalette();
  static MaterialRef slimeColor(size_t index);
};

template <>
struct FieldCodec<MaterialRef> {
  static void read(const nlohmann::json& j, MaterialRef& v, FieldReader&);
  static nlohmann::json write(const MaterialRef& v, FieldWriter&) {
    return v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
  }
};

}  // namespace platform
