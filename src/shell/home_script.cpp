/*
 * Handles Home and Back for activity scenes. Back depends on shared session state: selectionVal 8
 * returns to the activity selection, and any other value goes to the lab.
 */
#include "home_script.h"
#include "SceneNames.h"

#include "CommonActions.h"
#include "platform/scene/SceneManager.h"
#include "shell/selection_scene.h"

using namespace platform;

void home_script::describe(TypeBuilder<home_script>& t) { t.op("Home", &home_script::Home).op("back", &home_script::back); }

void home_script::Home() { CommonActions::HomeWithoutClick(); }

void home_script::back() { BackFromActivity(); }

void home_script::BackFromActivity() {
  if (selection_scene::selectionVal == 8) {
    SceneManager::loadScene(SceneNames::kActivitySelection);
    return;
  }
  // Set before the load, so the lab hub finds it and opens on its second panel.
  activeBtns = 1;
  SceneManager::loadScene(SceneNames::kLab);
}

REGISTER_TYPE(home_script);
