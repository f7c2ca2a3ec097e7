/*
 * Runs the stretch activity from colouring to leaving. start() finds the drag component and paints
 * the parts; update() turns a press that hits something into a moved marker and a DownEvent() on
 * that component. Home() and Back() load another scene and bring back the banner that start() hid.
 */
#include "slime_body/StretchController.h"
#include "shell/SceneNames.h"

#include "ads/AdsHandler.h"
#include "audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "shell/home_script.h"
#include "slime_body/ScreenRay.h"

using platform::GameObject;
using platform::Ref;
using platform::SceneManager;

void StretchController::describe(platform::TypeBuilder<StretchController>& t) {
  t.field("base1", &StretchController::base1)
      .field("obj1", &StretchController::obj1)
      .field("obj2", &StretchController::obj2)
      .field("slimeMat", &StretchController::slimeMat)
      .field("stretchObject", &StretchController::stretchObject)
      .op("Home", &StretchController::Home)
      .op("back", &StretchController::Back);
}

void StretchController::start() {
  // Looked up once. If the scene has none the Ref is empty, and a press then just moves the
  // marker.
  blankDrag3D = Ref<BlankDrag3D>(platform::World::current().findObjectOfType<BlankDrag3D>());
  const platform::MaterialRef material = chosenMaterial(slimeMat, "slimeMat");
  for (const Ref<GameObject>* part : {&base1, &obj1, &obj2}) paint(part->get(), material);
  pauseMusic();
  hideBanner();
}

void StretchController::update() {
  if (!platform::Input::getMouseButtonDown(0)) return;
  platform::RaycastHit hit;
  // A press that hits nothing within 100 units moves no marker and starts no grab.
  if (!ScreenRay::castFromPointer(hit, 100)) return;
  // Just the hit's x is used, negated: a hit at x = 1.5 puts the marker at local x = -1.5, with
  // height and depth fixed.
  if (GameObject* mark = stretchObject.get()) mark->transform().setLocalPosition({-hit.point.x, 0.3719482f, 0});
  if (BlankDrag3D* drag = blankDrag3D.get()) drag->DownEvent();
}

void StretchController::Home() {
  SceneManager::loadScene(SceneNames::kActivitySelection);
  // Home starts the "Bg" music after the pause made in start(); Back does not touch the music.
  SoundManager::PlayMusic("Bg");
  AdsHandler::Instance().ShowBanner(true);
}

void StretchController::Back() {
  home_script::activeBtns = 1;
  SceneManager::loadScene(SceneNames::kLab);
  AdsHandler::Instance().ShowBanner(true);
}

REGISTER_TYPE(StretchController);
