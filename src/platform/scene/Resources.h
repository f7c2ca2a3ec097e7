#pragma once
// Creating objects at run time: templates loaded from resources by name, and copies of live
// objects. References inside a copy point into the copy.

#include <optional>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Transform;

struct Placement {
  std::optional<Vec3> position;  // world
  std::optional<Quat> rotation;  // world
  Transform* parent = nullptr;
  bool worldPositionStays = true;

  static Placement at(Vec3 position) {
    Placement p;
    p.position = position;
    return p;
  }
  static Placement at(Vec3 position, Quat rotation, Transform* parent = nullptr) {
    Placement p;
    p.position = position;
    p.rotation = rotation;
    p.parent = parent;
    return p;
  }
  static Placement under(Transform* parent, bool worldPositionStays = true) {
    Placement p;
    p.parent = parent;
    p.worldPositionStays = worldPositionStays;
    return p;
  }
};

class Resources {
 public:
  // Null (with an error line) when there is no such template or it is bad.
  static GameObject* instantiate(const std::string& templateName, const Placement& where = {});
  static GameObject* clone(const GameObject& original, const Placement& where = {});
};

// A template named in scene data; checked when the scene loads.
struct TemplateRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  GameObject* instantiate(const Placement& where = {}) const { return Resources::instantiate(name, where); }
};

template <>
struct FieldCodec<TemplateRef> {
  static void read(const nlohmann::json& j, TemplateRef& v, FieldReader&);
  static nlohmann::json write(const TemplateRef& v, FieldWriter&) {
    return v.name.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.name);
  }
};

}  // namespace platform
