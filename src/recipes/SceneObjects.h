#pragma once
// Scene objects a controller finds by name at the moment of use. A missing one skips the step
// that needed it, with one warning per name for the whole life of the controller.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"

class SceneObjects {
 public:
  explicit SceneObjects(std::string owner) : owner_(std::move(owner)) {}

  platform::GameObject* find(const std::string& name);
  // The object's component, or null (warning once when the object exists without it).
  template <class T>
  T* component(const std::string& name) {
    platform::GameObject* object = find(name);
    if (!object) return nullptr;
    T* c = object->getComponent<T>();
    if (!c) warnOnce(name + "#component", "\"" + name + "\" lacks a component this step needs");
    return c;
  }

 private:
  void warnOnce(const std::string& key, const std::string& text);
  std::string owner_;
  std::vector<std::string> warned_;
};
