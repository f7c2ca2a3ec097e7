/*
 * Builds a JSON text of default field values by adding each registered type to a temporary object
 * and writing its fields out. Aliases get entries of their own beside the real names.
 */
#include "platform/scene/ComponentDefaults.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {

namespace {

class NullRefWriter : public FieldWriter {
 public:
  nlohmann::json objectRef(const GameObject*) override { return nullptr; }
};

}  // namespace

std::string ComponentDefaults::asJson(World& world) {
  NullRefWriter writer;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  std::vector<std::string> names = TypeRegistry::instance().names();
  for (const std::string& alias : TypeRegistry::instance().aliases()) names.push_back(alias);
  for (const std::string& name : names) {
    const TypeInfo* type = TypeRegistry::instance().find(name);
    // Dormant, one object per type: nothing runs, and no other component changes what it holds.
    GameObject& holder = world.createObjectDormant("defaults");
    Component* c = holder.addComponent(name);
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    fields["enabled"] = true;
    // The field writer yields plain json, so the value goes through text to become ordered_json,
    // which keeps keys in insertion order.
    for (const FieldInfo& f : type->fields) fields[f.name] = nlohmann::ordered_json::parse(f.write(*c, writer).dump());
    out[name] = std::move(fields);
    // Each holder is destroyed before the next type's turn, so the holders do not pile up.
    world.destroy(holder);
  }
  return out.dump(1);
}

}  // namespace platform
