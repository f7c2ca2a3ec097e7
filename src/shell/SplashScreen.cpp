/*
 * Holds the first screen for four seconds, then loads one of three scenes. The consent screen
 * comes first while no consent has been set; otherwise isNameofLoadingScreen chooses between
 * loading by SceneName and by the number in MainMenuScene.
 */
#include "SplashScreen.h"

#include "platform/ads/AdProvider.h"
#include "platform/scene/SceneManager.h"

using namespace platform;

namespace {
constexpr float kSplashSeconds = 4.0f;
constexpr int kConsentScreenIndex = 1;
}  // namespace

void SplashScreen::describe(TypeBuilder<SplashScreen>& t) {
  t.field("isNameofLoadingScreen", &SplashScreen::isNameofLoadingScreen)
      .field("MainMenuScene", &SplashScreen::MainMenuScene)
      .field("SceneName", &SplashScreen::SceneName)
      .routine("ShowSplash", &SplashScreen::ShowSplash);
}

void SplashScreen::start() { startRoutine("ShowSplash"); }

Routine SplashScreen::ShowSplash() {
  co_await seconds(kSplashSeconds);
  // Asked after the wait, so the consent state at that moment decides.
  if (!AdProvider::consentWasEverSet())
    SceneManager::loadScene(kConsentScreenIndex);
  else if (isNameofLoadingScreen)
    SceneManager::loadScene(SceneName);
  else
    SceneManager::loadScene(MainMenuScene);
}

REGISTER_TYPE(SplashScreen);
