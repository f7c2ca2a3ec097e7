/*
 * Reads and writes one component field by name through the type's field descriptions, using a
 * writer and a reader that work without a scene's objects.
 */
#include "platform/scene/ComponentFields.h"

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

namespace {

struct NoObjectWriter : FieldWriter {
  nlohmann::json objectRef(const GameObject*) override { return nullptr; }
};

struct NoObjectReader : FieldReader {
  // Throwing is how a reference gets refused: write catches the FieldError and returns it as its
  // error text.
  GameObject* resolveObject(const std::string&) override { throw FieldError("a field set from code names no objects"); }
};

}  // namespace

std::optional<nlohmann::json> ComponentFields::read(const Component& component, const std::string& field) {
  const FieldInfo* info = component.type().field(field);
  if (!info) return std::nullopt;
  NoObjectWriter writer;
  return info->value(component, writer);
}

bool ComponentFields::write(Component& component, const std::string& field, const nlohmann::json& value,
                            std::string& error) {
  const FieldInfo* info = component.type().field(field);
  if (!info) {
    error = component.typeName() + " has no field \"" + field + "\"";
    return false;
  }
  NoObjectReader reader;
  try {
    // Only FieldError becomes a false result; another kind of exception passes on to the caller.
    info->read(component, value, reader);
  } catch (const FieldError& e) {
    error = component.typeName() + "." + field + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace platform
