#pragma once
// Named properties that other services' components provide, so tweens and animation clips can
// change them without knowing the component types: a sprite renderer registers "color" and
// "sprite", a fill image "fill" and "color", a camera "fieldOfView". Several component types may
// provide one name; on an object the first registered type it carries wins.
//
//   // in SpriteRenderer.cpp
//   static const bool colorBound = PropertyBindings::addColor<SpriteRenderer>(
//       PropertyBindings::kColor, [](const SpriteRenderer& s) { return s.color(); },
//       [](SpriteRenderer& s, Color c) { s.setColor(c); });

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace platform {

enum class PropertyKind { Float, Color, Sprite };

const char* propertyKindName(PropertyKind kind);

// One component type's way to a property.
struct PropertyProvider {
  std::function<Component*(GameObject&)> find;
  std::function<float(Component&)> getFloat;
  std::function<void(Component&, float)> setFloat;
  std::function<Color(Component&)> getColor;
  std::function<void(Component&, Color)> setColor;
  std::function<void(Component&, const std::string&)> setSprite;  // sprites by name
};

// A property found on an object: the provider and the component that carries it.
struct BoundProperty {
  const PropertyProvider* provider = nullptr;
  Component* component = nullptr;
  explicit operator bool() const { return component != nullptr; }
};

class PropertyBindings {
 public:
  static constexpr const char* kColor = "color";
  static constexpr const char* kSprite = "sprite";
  static constexpr const char* kFill = "fill";
  static constexpr const char* kFieldOfView = "fieldOfView";

  template <class T>
  static bool addFloat(const std::string& name, std::function<float(const T&)> get, std::function<void(T&, float)> set) {
    PropertyProvider p = providerFor<T>();
    p.getFloat = [get](Component& c) { return get(static_cast<const T&>(c)); };
    p.setFloat = [set](Component& c, float v) { set(static_cast<T&>(c), v); };
    return add(name, PropertyKind::Float, std::move(p));
  }
  template <class T>
  static bool addColor(const std::string& name, std::function<Color(const T&)> get, std::function<void(T&, Color)> set) {
    PropertyProvider p = providerFor<T>();
    p.getColor = [get](Component& c) { return get(static_cast<const T&>(c)); };
    p.setColor = [set](Component& c, Color v) { set(static_cast<T&>(c), v); };
    return add(name, PropertyKind::Color, std::move(p));
  }
  // exists (optional) lets clips that name a missing sprite fail when they load.
  template <class T>
  static bool addSprite(const std::string& name, std::function<void(T&, const std::string&)> set,
                        std::function<bool(const std::string&)> exists = {}) {
    PropertyProvider p = providerFor<T>();
    p.setSprite = [set](Component& c, const std::string& v) { set(static_cast<T&>(c), v); };
    bool added = add(name, PropertyKind::Sprite, std::move(p));
    if (exists) addSpriteCheck(name, std::move(exists));
    return added;
  }

  // The kind of a registered name, or nullopt when nothing provides it.
  static std::optional<PropertyKind> kindOf(const std::string& name);
  // True unless sprite checks were registered for the name and none of them knows the sprite.
  static bool spriteExists(const std::string& name, const std::string& sprite);
  // The first provider of the name that the object carries (enabled or not).
  static BoundProperty find(GameObject& object, const std::string& name);

 private:
  template <class T>
  static PropertyProvider providerFor() {
    PropertyProvider p;
    p.find = [](GameObject& o) -> Component* { return o.getComponent<T>(); };
    return p;
  }
  static bool add(const std::string& name, PropertyKind kind, PropertyProvider provider);
  static void addSpriteCheck(const std::string& name, std::function<bool(const std::string&)> exists);
};

}  // namespace platform
