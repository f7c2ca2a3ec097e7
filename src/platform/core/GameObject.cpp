/*
 * Tells the World when an object's active flag, parent or component list changes, and finds or
 * calls components by name. Adding by name ends in attach(), which sets owner and type before the
 * world hears of the component. Lookups and messages skip components marked destroyed.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

GameObject::GameObject(World& world, std::string name, uint64_t id)
    : world_(&world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->activeChanged(*this);
}

bool GameObject::keepAcrossLoads() const {
  // Only the root's flag counts: one set on a child has no effect while the child has a parent.
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject().keep_;
}

Component* GameObject::attach(std::shared_ptr<Component> component, const TypeInfo& type) {
  component->owner_ = this;
  component->type_ = &type;
  Component* raw = component.get();
  components_.push_back(std::move(component));
  world_->componentAttached(*raw);
  return raw;
}

Component* GameObject::addComponent(const std::string& typeName) {
  const TypeInfo* type = TypeRegistry::instance().find(typeName);
  if (!type) {
    Log::error("AddComponent: no component type named \"" + typeName + "\"");
    return nullptr;
  }
  return attach(type->create(), *type);
}

Component* GameObject::getComponent(const std::string& typeName) const {
  const TypeInfo* type = TypeRegistry::instance().find(typeName);  // an alias finds its type too
  // The first match in attach order wins. An unregistered name leaves type null, so only the name
  // comparison can match.
  for (auto& c : components_)
    if (!c->destroyed_ && (c->type_ == type || c->type_->name == typeName)) return c.get();
  return nullptr;
}

bool GameObject::sendMessage(const std::string& op, const Arg& arg) {
  bool received = false;
  auto comps = components_;  // a receiver may add or remove components
  // The copied shared pointers keep a removed receiver alive through the loop; components added
  // meanwhile miss this message.
  for (auto& c : comps) {
    if (c->destroyed_ || !c->type_->isBehaviour) continue;
    if (c->call(op, arg)) received = true;
  }
  if (!received) Log::error("SendMessage " + op + " has no receiver!");
  return received;
}

void GameObject::onParentChanged(bool /*wasActiveInHierarchy*/) { world_->activeChanged(*this); }

}  // namespace platform
