#pragma once
// A component's configurable fields by name, as scene data writes them, for code that must reach
// a component it knows only by type name (a UI element's colour, a button's interactable flag)
// without depending on the service that defines it.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Component;

class ComponentFields {
 public:
  // The field's value as scene data would hold it; nullopt when the type has no such field.
  // Object references come out as null.
  static std::optional<nlohmann::json> read(const Component& component, const std::string& field);
  // Sets the field from a scene-data value; false (with the reason in error) when the type has
  // no such field or the value does not fit it. Values that name other objects are refused.
  static bool write(Component& component, const std::string& field, const nlohmann::json& value, std::string& error);
};

}  // namespace platform
