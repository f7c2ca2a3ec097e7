/*
 * Keeps the table of component types and finds entries by name, alias or C++ type. add() creates
 * an entry that registerType() then fills through describe(); both maps point at the object types_
 * owns. Registration has to come before addAlias(), and names and aliases share one namespace
 * where a duplicate throws.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

namespace platform {

const FieldInfo* TypeInfo::field(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(const std::string& n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
  // Created on first call, so the static registrations in other .cpp files can use it whatever
  // order they run in.
  static TypeRegistry r;
  return r;
}

TypeInfo& TypeRegistry::add(std::string name, std::type_index type) {
  if (byName_.count(name)) throw std::logic_error("component type registered twice: " + name);
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->type = type;
  // The entry is on the heap, so this pointer and the maps stay valid when types_ grows.
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byName_[raw->name] = raw;
  byType_[type] = raw;
  return *raw;
}

void TypeRegistry::addAlias(const std::string& alias, std::type_index type) {
  if (byName_.count(alias)) throw std::logic_error("component type registered twice: " + alias);
  auto it = byType_.find(type);
  if (it == byType_.end()) throw std::logic_error("an alias for a type not registered yet: " + alias);
  byName_[alias] = it->second;
  aliases_.push_back(alias);
}

std::vector<std::string> TypeRegistry::aliases() const { return aliases_; }

const TypeInfo* TypeRegistry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (auto& t : types_) out.push_back(t->name);
  return out;
}

RoutineHandle startRoutineOn(Component& owner, Routine routine, const std::string& name) {
  // Checked before the cast, which would be invalid for a plain component. A refused start returns
  // an empty handle and drops the routine.
  if (!owner.type().isBehaviour) return {};
  auto& b = static_cast<Behaviour&>(owner);
  if (!b.gameObject().activeInHierarchy() || b.destroyed()) return {};
  return b.gameObject().world().routines().start(b, std::move(routine), name);
}

}  // namespace platform
