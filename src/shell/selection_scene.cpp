/*
 * Turns menu taps into a scene load, a rewarded video, or a parental gate before an outside page.
 * Two unlocks live in the store, "slimePaint" for colouring and "slime2D" for the lab; while one
 * is missing, the tap shows a video whose callback saves the unlock, hides the lock and opens the
 * scene. Choices that later scenes depend on go into shared state such as selectionVal and
 * activeBtns, and are written before the load.
 */
#include "selection_scene.h"
#include "ParentalGate.h"
#include "SceneNames.h"

#include "ads/AdsHandler.h"
#include "home_script.h"
#include "lab/scene_1.h"
#include "platform/ads/AdProvider.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"

using namespace platform;

namespace {

// A completion may arrive after the screen is gone; it must not reach a destroyed behaviour.
std::function<void(bool)> completion(selection_scene* self, void (selection_scene::*op)(bool)) {
  Ref<selection_scene> ref(self);
  // The operation is a member pointer, so one helper serves both ShowResult and ShowResult1.
  return [ref, op](bool watched) {
    if (selection_scene* s = ref.get()) (s->*op)(watched);
  };
}

}  // namespace

void selection_scene::describe(TypeBuilder<selection_scene>& t) {
  t.field("locks", &selection_scene::locks)
      .op("select_val", &selection_scene::select_val)
      .op("PlayFireBall", &selection_scene::PlayFireBall)
      .op("click_simulate", &selection_scene::click_simulate)
      .op("click_paint_slime", &selection_scene::click_paint_slime)
      .op("click_slime_2d", &selection_scene::click_slime_2d)
      .op("click_Prismo_slime", &selection_scene::click_Prismo_slime)
      .op("click_Jestra_game", &selection_scene::click_Jestra_game)
      .op("ShowResult", &selection_scene::ShowResult)
      .op("ShowResult1", &selection_scene::ShowResult1);
}

// An index past the end or an empty reference is ignored, so a scene may list fewer locks.
void selection_scene::hideLock(size_t index) {
  if (index < locks.size())
    if (GameObject* lock = locks[index].get()) lock->setActive(false);
}

void selection_scene::start() {
  // Drops the value of an earlier visit, such as the 8 from click_simulate, which would make
  // BackFromActivity return here instead of to the lab.
  selectionVal = 0;
  if (Store::getInt("slimePaint") == 1) hideLock(0);
  if (Store::getInt("slime2D") == 1) hideLock(1);
}

void selection_scene::select_val(int val) {
  // Only 0 sets the name; any other value clears what an earlier choice left.
  scene_1::nameColor = val == 0 ? "Magnatic" : "";
  selectionVal = val;
  // From 2 up the loading canvas takes over, with the number placed in activeBtns before it is
  // created. Both 0 and 1 lead to the lab, behind the "slime2D" unlock.
  if (val >= 2) {
    home_script::activeBtns = val;
    Resources::instantiate("LoadingCanvas");
    return;
  }
  if (Store::getInt("slime2D") == 1)
    SceneManager::loadScene(SceneNames::kLab);
  else
    AdProvider::showRewardedVideo(AdNetwork::Vendor, completion(this, &selection_scene::ShowResult1));
}

void selection_scene::PlayFireBall() {
  AdsHandler::Instance().ShowIntestitial();
  SceneManager::loadScene(SceneNames::kHotBall);
}

void selection_scene::click_simulate() {
  // With 8, SlimeScene::start leaves its colour panel showing, and Back in home_script returns to
  // this screen.
  selectionVal = 8;
  SceneManager::loadScene(SceneNames::kSlimeSimulate);
}

void selection_scene::click_paint_slime() {
  if (Store::getInt("slimePaint") == 1)
    SceneManager::loadScene(SceneNames::kSlimeColoring);
  else
    AdProvider::showRewardedVideo(AdNetwork::AdMob, completion(this, &selection_scene::ShowResult));
}

void selection_scene::click_slime_2d() { SceneManager::loadScene(SceneNames::kFirstRecipe); }

// A sibling product's store page leaves the game: a grown-up passes the gate first.
void selection_scene::click_Prismo_slime() {
  ParentalGate::ask("siblingPrismoSlime", [] { Application::openURL(Settings::url("siblingPrismoSlime")); });
}

void selection_scene::click_Jestra_game() {
  ParentalGate::ask("siblingJestraGame", [] { Application::openURL(Settings::url("siblingJestraGame")); });
}

void selection_scene::ShowResult(bool result) {
  // An unsuccessful video changes nothing: the lock stays and the next tap offers the video again.
  if (!result) return;
  // Stored before the load, so start() finds the unlock when this screen opens again.
  Store::setInt("slimePaint", 1);
  hideLock(0);
  SceneManager::loadScene(SceneNames::kSlimeColoring);
}

// By now select_val has already set nameColor and selectionVal, so the lab opens with the choice
// made before the video.
void selection_scene::ShowResult1(bool result) {
  if (!result) return;
  Store::setInt("slime2D", 1);
  hideLock(1);
  SceneManager::loadScene(SceneNames::kLab);
}

REGISTER_TYPE(selection_scene);
