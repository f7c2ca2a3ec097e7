#pragma once
// The world: every live object, the frame in its fixed order, deferred destruction, routines and
// invocations. One world exists at a time; game code reaches it through World::current().

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invoker.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/System.h"

namespace platform {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  static bool exists();

  // Runs one frame of unscaledDt seconds.
  void frame(double unscaledDt);

  // Creates an empty active object at the root; its components come alive as they are added.
  GameObject& createObject(const std::string& name);
  // Objects created in a batch (a scene or a template) come alive together, in creation order,
  // once their fields are set.
  GameObject& createObjectDormant(const std::string& name);
  void bringToLife(const std::vector<GameObject*>& objects);

  // Destroys at the end of this frame (or once delay seconds of game time have passed).
  void destroy(GameObject& object, float delay = 0);
  void destroy(Component& component, float delay = 0);
  // Destroys every object that is not kept across loads (scene change). Refused (std::logic_error)
  // while the world is calling its behaviours: a scene changes between frames (SceneManager::loadScene).
  void destroyAllExceptKept();
  // Throws std::logic_error naming what was asked when called from inside a behaviour loop.
  void requireNotIteratingBehaviours(const char* what) const;

  // Active objects only, like the game's own lookups.
  GameObject* find(const std::string& nameOrPath) const;
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  // Any object, active or not, by name (the runner's dump).
  GameObject* findIncludingInactive(const std::string& name) const;
  GameObject* findById(uint64_t id) const;
  template <class T>
  T* findObjectOfType() const;
  template <class T>
  std::vector<T*> findObjectsOfType() const;
  Behaviour* findBehaviourOfType(const std::string& typeName) const;
  std::vector<GameObject*> roots() const;
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  RoutineScheduler& routines() { return routines_; }
  Invoker& invoker() { return invoker_; }

  template <class S>
  S* system() const {
    auto it = systemsByType_.find(std::type_index(typeid(S)));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

  // The pointer events step and the physics system call these on the behaviours of an object.
  template <class F>
  void forEachLiveBehaviour(GameObject& object, F&& fn);

  bool quitRequested() const { return quitRequested_; }
  void requestQuit() { quitRequested_ = true; }

  // Lifecycle plumbing used by GameObject and Component.
  void componentAttached(Component& component);
  void activeChanged(GameObject& object);
  void componentEnabledChanged(Component& component);

 private:
  static std::vector<SystemFactory> systemsInFrameOrder();
  // Marks a loop over the behaviours (start, fixed update, update, late update).
  struct IteratingBehaviours {
    explicit IteratingBehaviours(World& w) : world(w) { ++world.iteratingBehaviours_; }
    ~IteratingBehaviours() { --world.iteratingBehaviours_; }
    World& world;
  };
  void setLive(Component& c, bool live);
  void refreshActive(GameObject& object, bool parentActive);
  void queueStart(Behaviour& b);
  void runPendingStarts();
  void runFixedSteps();
  void runUpdates();
  void runLateUpdates();
  void endOfFrame();
  void flushDestroyQueue();
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& component);
  void compactBehaviours();
  GameObject& makeObject(const std::string& name, bool dormant);

  std::vector<std::shared_ptr<GameObject>> objects_;
  std::unordered_map<uint64_t, GameObject*> byId_;
  std::vector<Behaviour*> behaviours_;  // creation order; null where one was removed
  std::vector<Behaviour*> pendingStart_;
  size_t removedBehaviours_ = 0;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double deadline;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  uint64_t nextId_ = 1;
  int nextCreationIndex_ = 0;
  bool quitRequested_ = false;
  int iteratingBehaviours_ = 0;
  RoutineScheduler routines_;
  Invoker invoker_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemsByType_;
};

template <class T>
T* World::findObjectOfType() const {
  for (auto& o : objects_)
    if (o->activeInHierarchy())
      if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType() const {
  std::vector<T*> out;
  for (auto& o : objects_)
    if (o->activeInHierarchy()) o->getComponents<T>(out);
  return out;
}

template <class F>
void World::forEachLiveBehaviour(GameObject& object, F&& fn) {
  // By index, without a copy (this runs every frame of a drag): a callback may add components,
  // which are appended and not called this time; removal waits for the end of the frame.
  const auto& comps = object.components();
  for (size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (c.isActiveAndEnabled() && c.type().isBehaviour) fn(static_cast<Behaviour&>(c));
  }
}

}  // namespace platform
