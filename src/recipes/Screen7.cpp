/*
 * Runs a timed press in which the needle's rotation is the clock. Pressing starts tweens on the
 * hands, slime, needle and press; if the needle completes its turn, ChangeImage advances the
 * stage, and PressingUp stops the tweens and sends the objects back. numPress holds the progress
 * between presses until ResetItems clears it. The slime rests at 0.4 on X and 1 on Y, and the
 * methods that restore it must agree on those values.
 */
#include "recipes/Screen7.h"

#include "audio/SoundManager.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "shell/CommonActions.h"
#include "shell/FallingScreen.h"
#include "shell/SceneNames.h"

using namespace platform;

namespace {
// Raised position of the press, shared by the entry, the release and the reset.
const Vec3 kPressUp{1.5f, 3, 0};
}

void Screen7::describe(TypeBuilder<Screen7>& t) {
  t.field("Frist", &Screen7::Frist)
      .field("Second", &Screen7::Second)
      .field("Third", &Screen7::Third)
      .field("numPress", &Screen7::numPress)
      .field("showAds", frameField<Screen7>(&RecipeFrame::showAds))
      .op("ChangeLayer", &Screen7::ChangeLayer)
      .op("Pressing", &Screen7::Pressing)
      .op("PressingUp", &Screen7::PressingUp)
      .op("ChangeImage", &Screen7::ChangeImage)
      .op("BtnCall", &Screen7::BtnCall)
      .routine("ShowSplash", &Screen7::ShowSplash)
      .op("ResetItems", &Screen7::ResetItems)
      .op("NextActivity", &Screen7::NextActivity)
      .op("Rate", &Screen7::Rate);
  describeFrame(t);
}

// Every move made through here ends in ChangeLayer, so MBMix2 gets order 22 once the press has
// arrived. PressingUp tweens the press directly and leaves the order alone.
void Screen7::movePress(Vec3 to, float seconds) {
  if (GameObject* press = objects_.find("Hand"))
    Tween::moveLocalTo(*press, to, seconds).onComplete(*this, [this] { ChangeLayer(); });
}

void Screen7::start() {
  movePress(kPressUp, 1);
  setSprite("MBMix1", colourSprite(Frist));
  SoundManager::PauseMusic(0.5f);
}

void Screen7::ChangeLayer() { setSortingOrder("MBMix2", 22); }

void Screen7::Pressing() {
  for (const char* hand : {"Hand1", "Hand2"})
    if (GameObject* h = objects_.find(hand)) Tween::scaleTo(*h, 0.9f, 1).ease(Ease::Linear);
  if (GameObject* slime = objects_.find("MBMix1")) {
    Tween::scaleAxisTo(*slime, Axis::Y, 0.4f, 3).ease(Ease::Linear);
    Tween::scaleAxisTo(*slime, Axis::X, 0.7f, 3).ease(Ease::Linear);
  }
  // Only this completion counts a press. The slime's 3 s tweens match kPressSeconds, so changing
  // one without the other would show the next stage before or after the slime is flat.
  if (GameObject* needle = objects_.find("Needle"))
    Tween::rotateLocalTo(*needle, {0, 0, 180}, kPressSeconds).ease(Ease::Linear).onComplete(*this, [this] { ChangeImage(); });
  if (GameObject* press = objects_.find("Hand")) Tween::moveLocalTo(*press, {1.5f, 1.75f, 0}, 2);
}

void Screen7::PressingUp() {
  if (GameObject* press = objects_.find("Hand")) {
    // Pausing has to come before the new tween: the old one would otherwise pull against it, and
    // pausing afterwards would freeze the return as well.
    Tween::pauseAll(*press);
    Tween::moveLocalTo(*press, kPressUp, 0.8f);
  }
  for (const char* hand : {"Hand1", "Hand2"})
    if (GameObject* h = objects_.find(hand)) Tween::scaleTo(*h, 1.0f, 0.5f).ease(Ease::Linear);
  if (GameObject* slime = objects_.find("MBMix1")) {
    Tween::pauseAll(*slime);
    Tween::scaleAxisTo(*slime, Axis::Y, 1, 0.5f).ease(Ease::Linear);
    Tween::scaleAxisTo(*slime, Axis::X, 0.4f, 0.5f).ease(Ease::Linear);
  }
  // Paused, the needle's turn never reaches its completion: an early release changes nothing.
  if (GameObject* needle = objects_.find("Needle")) {
    Tween::pauseAll(*needle);
    Tween::rotateLocalTo(*needle, {0, 0, 0}, 1).ease(Ease::Linear);
  }
}

void Screen7::setStage(const std::vector<SpriteRef>& stage, bool bothLayers) {
  const SpriteRef sprite = colourSprite(stage);
  setSprite("MBMix1", sprite);
  if (bothLayers) setSprite("MBMix2", sprite);
}

// The first completed press takes numPress from 0 to 1 and shows Second; the next takes it to 2,
// shows Third and ends the round.
void Screen7::ChangeImage() {
  ++numPress;
  if (numPress == 1) {
    setStage(Second, true);
    // The needle stays at 180 degrees here, and PressingUp turns it back on release.
    return;
  }
  setStage(Third, true);
  // The round is over, so the press leaves to the right instead of returning to kPressUp.
  movePress({11.5f, 3, 0}, 1);
  setSortingOrder("MBMix2", 20);
  if (auto* layer = objects_.component<SpriteRenderer>("MBMix2")) layer->setEnabled(false);
  BtnCall();
  if (GameObject* needle = objects_.find("Needle")) Tween::rotateLocalTo(*needle, {0, 0, 0}, 1).ease(Ease::Linear);
}

void Screen7::BtnCall() {
  if (GameObject* slime = objects_.find("MBMix1")) {
    // Stops the flattening tweens first, so that the return of X to 0.4 has nothing working
    // against it.
    Tween::pauseAll(*slime);
    Tween::scaleAxisTo(*slime, Axis::X, 0.4f, 0.5f).ease(Ease::Linear);
  }
  moveLocal("RestBtn", {-3, -4, 0}, 0.1f, 1.5f);
  moveLocal("Home", {-1.6f, 1, 0}, 1, 2.5f);
  moveLocal("Rate", {0, 1, 0}, 1, 3);
  moveLocal("Back", {1.6f, 1, 0}, 1, 3.5f);
  requestInterstitialOnce();
}

// The drops fall at 1 s and BtnCall follows at 1 + 0.5 + 0.3 = 1.8 s. A child lacking a renderer
// or a FallingScreen just misses that part.
Routine Screen7::ShowSplash() {
  co_await seconds(1);
  if (GameObject* drops = objects_.find("MBMix5"))
    for (Transform* child : drops->transform().children()) {
      if (auto* s = child->gameObject().getComponent<SpriteRenderer>()) s->setEnabled(true);
      if (auto* fall = child->gameObject().getComponent<FallingScreen>()) fall->Drop();
    }
  co_await seconds(0.5f);
  co_await seconds(0.3f);
  BtnCall();
}

void Screen7::ResetItems() {
  if (GameObject* slime = objects_.find("MBMix1")) {
    Tween::scaleAxisTo(*slime, Axis::Y, 1, 0.5f).ease(Ease::Linear);
    Tween::scaleAxisTo(*slime, Axis::X, 0.4f, 0.5f).ease(Ease::Linear);
  }
  moveOut("RestBtn", {0, -13, 0}, 0.1f);
  setSprite("MBMix1", colourSprite(Frist));
  movePress(kPressUp, 1);
  setSortingOrder("MBMix2", 19);
  // With the count at 0, the next full press leads to Second again instead of straight to the end.
  numPress = 0;
}

void Screen7::NextActivity() { CommonActions::NextActivity(SceneNames::kRecipeStretch); }

void Screen7::Rate() { rateByIdentifier(); }

REGISTER_TYPE(Screen7);
