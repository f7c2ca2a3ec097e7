#pragma once
// A scene object: name, tag, layer, active flag, a transform and its components.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(World& world, std::string name, uint64_t id);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& world() const { return *world_; }
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Survives scene loads (applies to the whole hierarchy of its root).
  bool keepAcrossLoads() const;
  void setKeepAcrossLoads(bool keep) { keep_ = keep; }
  bool pendingDestroy() const { return pendingDestroy_; }

  template <class T>
  T* addComponent();
  Component* addComponent(const std::string& typeName);
  template <class T>
  T* getComponent() const;
  template <class T>
  void getComponents(std::vector<T*>& out) const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  Component* getComponent(const std::string& typeName) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Calls op on every behaviour of this object that has it. None has it: an error line, false.
  bool sendMessage(const std::string& op, const Arg& arg = {});

  std::shared_ptr<GameObject> sharedSelf() { return shared_from_this(); }

 private:
  friend class World;
  friend class Transform;
  void onParentChanged(bool wasActiveInHierarchy);
  Component* attach(std::shared_ptr<Component> component, const TypeInfo& type);

  World* world_;
  uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true when the world brings it to life
  bool keep_ = false;
  bool pendingDestroy_ = false;
  bool born_ = false;     // brought to life by the world (a batch is created dormant first)
  bool removed_ = false;
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace platform

#include "platform/core/GameObject.inl"
