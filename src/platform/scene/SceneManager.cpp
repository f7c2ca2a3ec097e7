/*
 * Keeps the list of scenes in the build and switches between them. loadScene only checks and
 * records a request; a system applies it at the start of a frame, so the code that asked finishes
 * in the old scene. The load builds the new objects dormant, tears down the old scene and then
 * wakes the new one. All of it shares one static state.
 */
#include "platform/scene/SceneManager.h"

#include <optional>

#include "platform/core/System.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "platform/trace/Trace.h"

namespace platform {

namespace {

struct SceneState {
  // A scene's position in this list is its build index.
  std::vector<std::string> build;
  std::vector<std::string> keptFromStart;
  SceneInfo active;
  // Holds one request at most: a second loadScene before the next frame start replaces the first.
  std::optional<std::string> pending;
  std::function<void(const std::string&)> onError;
};

SceneState& sceneState() {
  static SceneState s;
  return s;
}

}  // namespace

// Both lists are checked in full before either is stored, so a bad file leaves the earlier lists
// in place.
bool SceneManager::loadBuildList(std::string& error) {
  auto path = Assets::find("scenes/build.json");
  if (!path) {
    error = Assets::root() + "/scenes/build.json: missing";
    return false;
  }
  auto data = Assets::readJson(*path, error);
  if (!data) return false;
  // The object test must come first, as indexing an array by a string key throws. A missing
  // "scenes" reads as null and fails the array test.
  if (!data->is_object() || !(*data)["scenes"].is_array()) {
    error = *path + ": at /scenes: expected a list of scene names";
    return false;
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < (*data)["scenes"].size(); ++i) {
    const auto& n = (*data)["scenes"][i];
    if (!n.is_string()) {
      error = *path + ": at /scenes/" + std::to_string(i) + ": expected a scene name";
      return false;
    }
    names.push_back(n.get<std::string>());
  }
  std::vector<std::string> kept;
  if (auto k = data->find("keptFromStart"); k != data->end()) {
    if (!k->is_array()) {
      error = *path + ": at /keptFromStart: expected a list of template names";
      return false;
    }
    for (size_t i = 0; i < k->size(); ++i) {
      const auto& n = (*k)[i];
      if (!n.is_string() || !SceneLoader::templateExists(n.get<std::string>())) {
        error = *path + ": at /keptFromStart/" + std::to_string(i) + ": expected the name of a template in resources";
        return false;
      }
      kept.push_back(n.get<std::string>());
    }
  }
  sceneState().build = std::move(names);
  sceneState().keptFromStart = std::move(kept);
  return true;
}

const std::vector<std::string>& SceneManager::keptFromStart() { return sceneState().keptFromStart; }

// Also empties the kept templates, which belong to the list being replaced.
void SceneManager::setBuildList(std::vector<std::string> names) {
  sceneState().build = std::move(names);
  sceneState().keptFromStart.clear();
}
int SceneManager::sceneCount() { return static_cast<int>(sceneState().build.size()); }

std::string SceneManager::sceneName(int i) {
  if (i < 0 || i >= sceneCount()) return {};
  return sceneState().build[static_cast<size_t>(i)];
}

// Gives the first match, or -1 when the name is not in the list.
int SceneManager::buildIndexOf(const std::string& name) {
  for (size_t i = 0; i < sceneState().build.size(); ++i)
    if (sceneState().build[i] == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::loadScene(const std::string& name) {
  if (buildIndexOf(name) < 0) {
    Log::error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  sceneState().pending = name;
}

void SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Log::error("Cannot load scene: build index " + std::to_string(buildIndex) + " is out of range (" +
               std::to_string(sceneCount()) + " scenes in the build)");
    return;
  }
  sceneState().pending = sceneName(buildIndex);
}

SceneInfo SceneManager::activeScene() { return sceneState().active; }
bool SceneManager::loadPending() { return sceneState().pending.has_value(); }

bool SceneManager::loadNow(World& world, const std::string& name, std::string& error) {
  world.requireNotIteratingBehaviours("a scene load");
  auto path = Assets::find("scenes/" + name + ".json");
  if (!path) {
    error = Assets::root() + "/scenes/" + name + ".json: missing scene file";
    return false;
  }
  std::vector<GameObject*> created;
  try {
    // Built dormant first, so a bad file leaves the current scene as it was.
    created = SceneLoader::createSceneDormant(world, *path);
  } catch (const LoadError& e) {
    error = e.what();
    return false;
  }
  // Systems hear of the unloading while the old objects still exist, and of the new scene only
  // after its objects are alive.
  for (auto& s : world.systems()) s->sceneUnloading();
  world.destroyAllExceptKept();
  // Set before the objects wake, so code they run sees the new scene as active. The index is -1
  // for a name outside the build list, which is not refused here.
  sceneState().active = {name, buildIndexOf(name)};
  world.bringToLife(created);
  for (auto& s : world.systems()) s->sceneLoaded();
  Trace::emit("scene", {{"name", name}, {"index", sceneState().active.buildIndex}});
  return true;
}

void SceneManager::applyPendingLoad(World& world) {
  if (!sceneState().pending) return;
  std::string name = *sceneState().pending;
  // Cleared before the load, so a request made while the new scene wakes is kept for the next
  // frame and a failing scene is not retried every frame.
  sceneState().pending.reset();
  std::string error;
  if (loadNow(world, name, error)) return;
  Log::error(error);
  if (sceneState().onError) sceneState().onError(error);
}

namespace {
// Frame step 1, in the world's system table.
class SceneLoads : public System {
 public:
  explicit SceneLoads(World& world) : world_(world) {}
  void frameStart() override { SceneManager::applyPendingLoad(world_); }

 private:
  World& world_;
};
REGISTER_SYSTEM(SceneLoads);
}  // namespace

void SceneManager::setLoadErrorHandler(std::function<void(const std::string&)> handler) { sceneState().onError = std::move(handler); }

// The build list, the kept templates and the error handler stay as they are.
void SceneManager::reset() {
  sceneState().active = {};
  sceneState().pending.reset();
}

}  // namespace platform
