/*
 * A process-wide table from property name to the component types that provide it. The add
 * templates in the header wrap typed accessors into providers and register them through add();
 * find() later asks those providers, in order of registration, for a component on an object. A
 * name has a single kind, fixed by its first provider, and entries are not removed, so the
 * provider pointers handed out stay valid.
 */
#include "platform/animation/PropertyBindings.h"

#include <deque>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

struct NamedProperty {
  PropertyKind kind;
  std::deque<PropertyProvider> providers;  // stable addresses: BoundProperty points into it
  std::vector<std::function<bool(const std::string&)>> spriteChecks;
};

// Built on first use, because providers may register from static initialisers in other source
// files, whose order is not defined.
std::unordered_map<std::string, NamedProperty>& registry() {
  static std::unordered_map<std::string, NamedProperty> r;
  return r;
}

}  // namespace

const char* propertyKindName(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::Float: return "number";
    case PropertyKind::Color: return "colour";
    case PropertyKind::Sprite: return "sprite";
  }
  return "number";
}

bool PropertyBindings::add(const std::string& name, PropertyKind kind, PropertyProvider provider) {
  // try_emplace leaves an existing entry alone, so a second provider joins the first. Registering
  // "color" as a number after it was a colour throws instead of mixing kinds.
  auto [it, fresh] = registry().try_emplace(name, NamedProperty{kind, {}, {}});
  if (!fresh && it->second.kind != kind)
    throw std::logic_error("property \"" + name + "\" is a " + propertyKindName(it->second.kind) + ", not a " +
                           propertyKindName(kind));
  it->second.providers.push_back(std::move(provider));
  return true;
}

void PropertyBindings::addSpriteCheck(const std::string& name, std::function<bool(const std::string&)> exists) {
  // addSprite() calls add() first, so the entry already exists with the right kind. On an unknown
  // name, [] would create one without providers.
  registry()[name].spriteChecks.push_back(std::move(exists));
}

std::optional<PropertyKind> PropertyBindings::kindOf(const std::string& name) {
  auto it = registry().find(name);
  // An entry without providers counts as unregistered.
  if (it == registry().end() || it->second.providers.empty()) return std::nullopt;
  return it->second.kind;
}

bool PropertyBindings::spriteExists(const std::string& name, const std::string& sprite) {
  auto it = registry().find(name);
  // With no check to ask, the sprite cannot be judged, so the answer is true, for an unknown name
  // as well.
  if (it == registry().end() || it->second.spriteChecks.empty()) return true;
  // Several component types may provide sprites under one name: one that knows it is enough.
  for (auto& check : it->second.spriteChecks)
    if (check(sprite)) return true;
  return false;
}

BoundProperty PropertyBindings::find(GameObject& object, const std::string& name) {
  auto it = registry().find(name);
  if (it == registry().end()) return {};
  for (const PropertyProvider& p : it->second.providers)
    if (Component* c = p.find(object)) return {&p, c};
  return {};
}

}  // namespace platform
