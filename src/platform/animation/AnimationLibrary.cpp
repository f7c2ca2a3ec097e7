/*
 * Turns a name into a parsed controller or clip and keeps it for later calls. controller() and
 * clip() share load(), which looks in one map before it reads a file, while define() fills the
 * same map from given data. Reading a controller asks clip() for the clips its states name, so one
 * lookup can load several assets.
 */
#include "platform/animation/AnimationLibrary.h"

#include <memory>
#include <unordered_map>
#include <vector>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AssetJson.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"

namespace platform {

namespace {

// parse() fills one of the two; the null one is how controller() and clip() notice the wrong kind
// of asset.
struct Asset {
  std::shared_ptr<AnimatorController> controller;
  std::shared_ptr<AnimationClip> clip;
};

struct Library {
  std::unordered_map<std::string, Asset> byName;
  std::vector<Asset> replaced;  // still referred to by whatever loaded them
};

Library& library() {
  static Library l;
  return l;
}

Asset parse(const std::string& name, const nlohmann::json& data, const std::string& label) {
  AssetJson in(label);
  in.expectKeys(data, {"controller", "clip"}, "");
  if (data.size() != 1) in.fail("", "expected {\"controller\": ...} or {\"clip\": ...}");
  Asset a;
  if (data.contains("clip"))
    a.clip = AnimationClip::fromJson(name, data["clip"], in, "/clip");
  else
    a.controller = AnimatorController::fromJson(name, data["controller"], in, "/controller");
  return a;
}

const Asset& load(const std::string& name) {
  Library& l = library();
  if (auto it = l.byName.find(name); it != l.byName.end()) return it->second;
  std::string relative = "animations/" + name + ".json";
  auto path = Assets::find(relative);
  if (!path) throw LoadError("no animation asset named \"" + name + "\" (" + relative + ")");
  std::string error;
  auto data = Assets::readJson(*path, error);
  if (!data) throw LoadError(error);
  Asset a = parse(name, *data, *path);
  // An unordered_map keeps its elements in place when it grows, so this reference outlives later
  // loads.
  return l.byName.emplace(name, std::move(a)).first->second;
}

}  // namespace

const AnimatorController& AnimationLibrary::controller(const std::string& name) {
  const Asset& a = load(name);
  if (!a.controller) throw LoadError("animation asset \"" + name + "\" is a clip, not a controller");
  return *a.controller;
}

const AnimationClip& AnimationLibrary::clip(const std::string& name) {
  const Asset& a = load(name);
  if (!a.clip) throw LoadError("animation asset \"" + name + "\" is a controller, not a clip");
  return *a.clip;
}

void AnimationLibrary::define(const std::string& name, const nlohmann::json& data) {
  // Parsed before the name's entry is touched, so data that fails to parse leaves the earlier
  // asset in place.
  Asset a = parse(name, data, "animation \"" + name + "\"");
  Library& l = library();
  if (auto it = l.byName.find(name); it != l.byName.end()) {
    // Others hold raw pointers to the old asset, so it is kept here, not freed. A controller read
    // earlier goes on using the old clip.
    l.replaced.push_back(std::move(it->second));
    it->second = std::move(a);
    return;
  }
  l.byName.emplace(name, std::move(a));
}

}  // namespace platform
