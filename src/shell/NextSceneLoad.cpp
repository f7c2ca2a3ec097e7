/*
 * NextScene starts the SceneLoad routine, which plays the click, waits a second and then loads a
 * scene chosen by name, by number or as the one after the active scene.
 */
#include "NextSceneLoad.h"

#include "audio/SoundManager.h"
#include "platform/scene/SceneManager.h"

using namespace platform;

void NextSceneLoad::describe(TypeBuilder<NextSceneLoad>& t) {
  t.enumField("myScene", &NextSceneLoad::myScene, {"ByName", "BySceneNumber", "nextScene"})
      .field("mySceneName", &NextSceneLoad::mySceneName)
      .field("SceneNumber", &NextSceneLoad::SceneNumber)
      .op("NextScene", &NextSceneLoad::NextScene)
      .routine("SceneLoad", &NextSceneLoad::SceneLoad);
}

// The routine is found by its text name, which must match the one given in describe.
void NextSceneLoad::NextScene() { startRoutine("SceneLoad"); }

Routine NextSceneLoad::SceneLoad() {
  SoundManager::PlaySfx("ClickBtn");
  co_await seconds(1.0f);
  switch (myScene) {
    case SceneType::ByName:
      // With an empty name the button only clicks and stays in the scene.
      if (!mySceneName.empty()) SceneManager::loadScene(mySceneName);
      break;
    case SceneType::BySceneNumber: SceneManager::loadScene(SceneNumber); break;
    // With build index 3 active, this asks for 4.
    case SceneType::nextScene: SceneManager::loadScene(SceneManager::activeScene().buildIndex + 1); break;
  }
}

REGISTER_TYPE(NextSceneLoad);
