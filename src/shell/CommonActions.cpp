/*
 * Builds each navigation action from two small helpers, click and title, plus a scene load or a
 * store link. The functions keep no state, so a controller can call them in any order.
 */
#include "CommonActions.h"
#include "ParentalGate.h"
#include "SceneNames.h"

#include "audio/SoundManager.h"
#include "platform/app/Application.h"
#include "platform/app/Settings.h"
#include "platform/scene/SceneManager.h"

using namespace platform;

namespace CommonActions {

namespace {
void click() { SoundManager::PlaySfx("SlimePunch"); }
void title() { SceneManager::loadScene(SceneNames::kTitle); }
}  // namespace

void HomeWithClick() {
  click();
  SoundManager::PlayMusic("Bg");
  title();
}

void HomeWithoutClick() {
  SoundManager::PlayMusic("Bg");
  title();
}

void HomeSilent() { title(); }

void BackToMainMenu() {
  click();
  title();
}

void BackToRecipeSelection(bool withClick) {
  if (withClick) click();
  SceneManager::loadScene(SceneNames::kRecipeSelection);
}

void BackToActivitySelection() {
  click();
  SceneManager::loadScene(SceneNames::kActivitySelection);
}

void NextActivity(const char* scene) {
  click();
  SceneManager::loadScene(scene);
}

void RateFixedPage() {
  // The click belongs inside the callback, so it sounds only once the gate is passed. The callback
  // captures nothing, so it does not depend on the caller still existing.
  ParentalGate::ask("rate", [] {
    click();
    Application::openURL(Settings::url("storePage"));
  });
}

void RateByIdentifier() {
  ParentalGate::ask("rate", [] {
    click();
    Application::openURL(Settings::url("storeDetailsPrefix") + Application::identifier());
  });
}

// Using the index reloads whichever scene is active without naming it.
void Restart() { SceneManager::loadScene(SceneManager::activeScene().buildIndex); }

}  // namespace CommonActions
