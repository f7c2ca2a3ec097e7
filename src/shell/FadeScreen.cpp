/*
 * Drives the loading bar and fires two one-time steps as it passes their thresholds. Progress
 * lives in the bar's own fill property, which update reads, raises and writes back each frame.
 * Passing the first threshold requests an ad and stops the filling until play_it sets fill_bar
 * again; passing the second requests the next scene.
 */
#include "FadeScreen.h"
#include "SceneNames.h"

#include "ads/AdsHandler.h"
#include "home_script.h"
#include "platform/animation/PropertyBindings.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"

using namespace platform;

namespace {
constexpr float kFillPerFrame = 0.008f;  // per frame, not per second
constexpr float kInterstitialAt = 0.74f;
constexpr float kLoadAt = 0.9f;
constexpr float kPauseSeconds = 3.0f;
}  // namespace

void FadeScreen::describe(TypeBuilder<FadeScreen>& t) {
  t.field("show_it", &FadeScreen::show_it)
      .field("go_next", &FadeScreen::go_next)
      .field("fill_bar", &FadeScreen::fill_bar)
      .routine("play_it", &FadeScreen::play_it);
}

void FadeScreen::start() {
  // All three flags start true, whatever the scene data holds.
  fill_bar = true;
  show_it = true;
  go_next = true;
}

void FadeScreen::update() {
  GameObject* bar = World::current().find("bar");
  if (!bar) return;
  BoundProperty fill = PropertyBindings::find(*bar, PropertyBindings::kFill);
  if (!fill) return;
  float amount = fill.provider->getFloat(*fill.component);
  if (!(amount < 1) || !fill_bar) return;
  amount += kFillPerFrame;
  fill.provider->setFloat(*fill.component, amount);
  // From an empty bar this is passed on the 93rd step, at 0.744. Clearing show_it keeps the ad
  // from being requested again when filling resumes.
  if (amount > kInterstitialAt && show_it) {
    requestInterstitial();
    fill_bar = false;
    show_it = false;
    startRoutine("play_it");
  }
  // Reached at about 0.904, 20 steps after the pause. A full bar then makes update return early
  // from the next frame on.
  if (amount > kLoadAt && go_next) {
    requestNextScene();
    fill.provider->setFloat(*fill.component, 1);
    go_next = false;
  }
}

// The stored value flips on each call, so it must be written in both branches for the alternation
// to hold.
void FadeScreen::requestInterstitial() {
  // Successive loading screens alternate networks, across runs too.
  if (Store::getInt("AdSwitch") != 0) {
    AdsHandler::Instance().ShowIntestitialVendor();
    Store::setInt("AdSwitch", 0);
  } else {
    AdsHandler::Instance().ShowIntestitialAdmob();
    Store::setInt("AdSwitch", 1);
  }
}

void FadeScreen::requestNextScene() {
  World& w = World::current();
  // The current scene is recognised by an object's name, so renaming that object in scene data
  // breaks the transition.
  if (w.find("SlimeScene2")) SceneManager::loadScene(SceneNames::kRecipeSelection);
  if (w.find("selection_scripts")) SceneManager::loadScene(home_script::activeBtns == 10 ? SceneNames::kSlimeMaking : SceneNames::kLab);
}

Routine FadeScreen::play_it() {
  co_await seconds(kPauseSeconds);
  fill_bar = true;
}

REGISTER_TYPE(FadeScreen);
