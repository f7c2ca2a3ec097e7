/*
 * Searches the world by name on each call, without caching, and remembers the keys already warned
 * about, so lookups repeated at every drag step do not flood the log.
 */
#include "recipes/SceneObjects.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/log/Log.h"

using namespace platform;

GameObject* SceneObjects::find(const std::string& name) {
  if (GameObject* object = World::current().find(name)) return object;
  warnOnce(name, "no scene object named \"" + name + "\"; that step is skipped");
  return nullptr;
}

void SceneObjects::warnOnce(const std::string& key, const std::string& text) {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::warning(owner_ + ": " + text);
}
