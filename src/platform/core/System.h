#pragma once
// Engine services that take part in the frame (physics, pointer events, tweens, audio, rendering).
// Each registers a factory under its class name; the world creates one of each in the order of
// its system table (World.cpp, beside World::frame) when it is made.

#include <functional>

#include "platform/core/Macros.h"
#include <memory>
#include <typeindex>
#include <vector>

namespace platform {

class World;
class GameObject;

class System {
 public:
  virtual ~System() = default;
  virtual void frameStart() {}      // first of all: a pending scene load, then the input sample
  virtual void fixedStep() {}       // after the behaviours' fixed update: physics and contacts
  virtual void pointerEvents() {}   // pointer press, drag and release on colliders
  virtual void animate() {}         // tweens, animators, particles, audio clocks
  virtual void render() {}          // after late update
  virtual void endOfFrame() {}      // after deferred destruction
  virtual void sceneUnloading() {}  // before the objects of the old scene go
  virtual void sceneLoaded() {}
};

struct SystemFactory {
  const char* name;
  std::type_index type;
  std::function<std::unique_ptr<System>(World&)> create;
};

std::vector<SystemFactory>& systemFactories();

template <class S>
bool registerSystem(const char* name) {
  systemFactories().push_back({name, std::type_index(typeid(S)), [](World& w) { return std::make_unique<S>(w); }});
  return true;
}

}  // namespace platform

// Registers a system; its place in the frame is its name's place in World.cpp's system table.
#define REGISTER_SYSTEM(Class) \
  [[maybe_unused]] static const bool SLIME_CONCAT(system_registered_, __COUNTER__) = ::platform::registerSystem<Class>(#Class)
