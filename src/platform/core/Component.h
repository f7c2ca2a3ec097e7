#pragma once
// Everything attached to an object. Engine components (colliders, renderers) and game behaviours
// share the enable/disable lifecycle; only behaviours get the per-frame hooks (Behaviour.h).

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Arg.h"

namespace platform {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const TypeInfo& type() const { return *type_; }
  const std::string& typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy: the lifecycle hooks are live.
  bool isActiveAndEnabled() const { return live_; }
  bool destroyed() const { return destroyed_; }

  template <class T>
  T* getComponent() const;

  // Calls an operation registered for this component's type; false when it has none by that name.
  bool call(const std::string& op, const Arg& arg = {});

  std::shared_ptr<Component> sharedSelf() { return shared_from_this(); }

  // Lifecycle hooks every component may use.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Extra state for the runner's dump command (sprite, colour, fill, blend weights...).
  virtual void dump(nlohmann::json& /*out*/) const {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // onEnable delivered and no onDisable since
  bool destroyed_ = false;
  bool destroyDone_ = false;
};

}  // namespace platform

// The template members above are defined with GameObject; every user of Component gets them.
#include "platform/core/GameObject.h"
