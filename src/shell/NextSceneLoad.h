#pragma once
// A button that plays a click, waits a second and opens a scene.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class NextSceneLoad : public platform::Behaviour {
 public:
  enum class SceneType { ByName, BySceneNumber, nextScene };

  SceneType myScene = SceneType::ByName;
  std::string mySceneName;
  int SceneNumber = 0;

  static void describe(platform::TypeBuilder<NextSceneLoad>& t);
  void NextScene();
  platform::Routine SceneLoad();
};
