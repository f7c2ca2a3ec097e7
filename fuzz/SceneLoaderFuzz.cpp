// Scene data with templates, all from memory: the first section is a scene file, each later
// section ("\n--- Name\n" and a template file) a template by that name, so templates that contain
// each other are reachable. Loaded objects are brought to life for one frame, then destroyed.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/World.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"
#include "FuzzSetup.h"

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietGame();
  Assets::setRoot("/nonexistent-slime-fuzz-assets");  // templates come from the input only
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto sections = fuzz::splitSections(text);
  SceneLoader::forgetTemplates();
  std::string error;
  for (size_t i = 1; i < sections.size(); ++i)
    if (auto t = Assets::parseJson(sections[i].second, sections[i].first, error); t && t->is_object())
      SceneLoader::addTemplate(sections[i].first, *t);
  auto scene = Assets::parseJson(sections[0].second, "scene", error);
  if (!scene || !scene->is_object() || !scene->contains("objects")) return 0;
  World world;
  try {
    auto objects = SceneLoader::createDormant(world, (*scene)["objects"], "scene");
    world.bringToLife(objects);
    world.frame(1.0 / 60.0);
  } catch (const LoadError&) {
  }
  world.destroyAllExceptKept();
  world.frame(1.0 / 60.0);
  return 0;
}
