#pragma once
// Template members of GameObject and Component.

#include "platform/core/TypeRegistry.h"

namespace platform {

template <class T>
T* GameObject::addComponent() {
  const TypeInfo& info = TypeRegistry::instance().require<T>();
  return static_cast<T*>(attach(std::make_shared<T>(), info));
}

template <class T>
T* GameObject::getComponent() const {
  for (auto& c : components_)
    if (!c->destroyed_)
      if (T* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponents(std::vector<T*>& out) const {
  for (auto& c : components_)
    if (!c->destroyed_)
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (Transform* c : transform_.children())
    if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  getComponents<T>(out);
  for (Transform* c : transform_.children()) c->gameObject().getComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().getComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

}  // namespace platform
