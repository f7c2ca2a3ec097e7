#pragma once
// A picture by name: sprites/<name>.svg (drawn at load at the size it needs) or sprites/<name>.png.

#include <memory>
#include <string>

#include "platform/core/FieldCodec.h"

namespace platform {

struct Sprite {
  std::string name;
  std::string path;
  float pixelsPerUnit = 100;  // how many of the picture's pixels make one world unit
  bool isSvg() const { return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

class SpriteLibrary {
 public:
  static SpriteRef find(const std::string& name, std::string& error);
};

template <>
struct FieldCodec<SpriteRef> {
  static void read(const nlohmann::json& j, SpriteRef& v, FieldReader&);
  static nlohmann::json write(const SpriteRef& v, FieldWriter&) {
    return v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
  }
};

}  // namespace platform
