/*
 * Counts taps on two hands and bursts the slime when there are enough. The emptied bowl leads to
 * DOExtractFromBowl(), and the bowl's exit to BarActive(), which shows the bar. From then on
 * countJegle drives everything: jiggle() raises it, burstReached() tests it, and complete() resets
 * it, locks the hands and brings in the end buttons. RestBtn() unlocks the hands for another round
 * in the same visit.
 */
#include "recipes/Screen3.h"

#include "audio/SoundManager.h"
#include "platform/app/Application.h"
#include "platform/effects/JellyWobble.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "shell/SceneNames.h"

using namespace platform;

void Screen3::describe(TypeBuilder<Screen3>& t) {
  t.field("BowlColorLayer", &Screen3::BowlColorLayer)
      .field("Bar", &Screen3::Bar)
      .field("countJegle", &Screen3::countJegle)
      .field("ins", &Screen3::ins)
      .field("genInstance", &Screen3::genInstance)
      .field("showAds", frameField<Screen3>(&RecipeFrame::showAds))
      .op("DOExtractFromBowl", &Screen3::DOExtractFromBowl)
      .op("BarActive", &Screen3::BarActive)
      .op("Blast", &Screen3::Blast)
      .op("BtnCall", &Screen3::BtnCall)
      .op("Rate", &Screen3::Rate)
      .op("Hand1Jegle", &Screen3::Hand1Jegle)
      .op("Hand2Jegle", &Screen3::Hand2Jegle)
      .op("PlaySound", &Screen3::PlaySound)
      .op("RestBtn", &Screen3::RestBtn);
  describeFrame(t);
}

void Screen3::start() {
  setSprite("MBMix2", colourSprite(BowlColorLayer));
  showBar(Bar.get(), false);
  showAds = false;
  SoundManager::PauseMusic(0.5f);
}

void Screen3::update() {
  // A tap raises both values, and they sink by 1 per second until they are about 1: a heat of 4
  // calms down in 3 seconds.
  if (auto* jelly = objects_.component<JellyWobble>("MBMix2")) {
    const float dt = Time::deltaTime();
    if (jelly->speed > 1) jelly->speed -= dt;
    if (jelly->heat > 1) jelly->heat -= dt;
  }
  if (escapeHeld()) SceneManager::loadScene(SceneNames::kRecipeSelection);
}

void Screen3::DOExtractFromBowl() {
  ExtractSteps steps;
  // Makes onBowlGone(), and with it BarActive(), run when the bowl has left.
  steps.barActiveOnBowlExit = true;
  steps.hands = {{"Hand1", {2, -2.5f, 0}}, {"Hand2", {-2, -2.5f, 0}}};
  extractFromBowl(steps);
}

void Screen3::BarActive() {
  showBar(Bar.get(), true);
  moveLocal("MBMix2", {0, -1.4f, 0}, 0.5f);
}

void Screen3::Blast() { blast("MBMix2", BowlColorLayer, ins, genInstance); }

void Screen3::BtnCall() {
  moveLocal("RestBtn", {0, -2, 0}, 0.1f, 1.5f);
  moveLocal("Home", {0.85f, 0, 0}, 1, 2.5f);
  moveLocal("Rate", {-0.75f, 0, 0}, 1, 2.5f);
  moveLocal("Back", {-2.35f, 0, 0}, 1, 2.5f);
  moveOut("GlowBtn", {-11.5f, 0, 0}, 1, 0.1f);
  // Later bursts in the same visit come through here too, but only the first one makes a request.
  requestInterstitialOnce();
}

void Screen3::Rate() { rateFixedPage(); }

void Screen3::jiggle(const char* hand, Vec3 punch) {
  if (GameObject* h = objects_.find(hand)) Tween::punchPosition(*h, punch, 0.7f, 1, 1).ease(Ease::OutBack);
  if (auto* jelly = objects_.component<JellyWobble>("MBMix2")) {
    jelly->heat = Random::range(2.0f, 4.0f);
    jelly->speed = Random::range(1.0f, 2.0f);
  }
  countJegle += 1;
  // Four taps give 0.25, and the 16th fills the bar.
  fillBar(countJegle * kBarPerTap, 0.5f);
}

// Strictly greater: at 16 the bar is full but the slime holds, and the 17th tap bursts it.
bool Screen3::burstReached() const { return countJegle > kTapsToBurst; }

void Screen3::complete() {
  Blast();
  // Without the reset, the first tap after RestBtn() would burst the slime again.
  countJegle = 0;
  for (const char* hand : {"Hand1", "Hand2"})
    if (GameObject* h = objects_.find(hand)) Tween::pauseAll(*h);
  if (GameObject* slime = objects_.find("MBMix2")) Tween::scaleTo(*slime, Vec3{0, 0, 0}, 0.5f).ease(Ease::InBack);
  // Taps stay locked until RestBtn(), so none is counted while the slime is gone.
  setButtonEnabled("Hand1", false);
  setButtonEnabled("Hand2", false);
  moveOut("Hand1", {2, -12.5f, 0}, 0.1f);
  moveOut("Hand2", {-2, -12.5f, 0}, 0.1f);
  showBar(Bar.get(), false);
  BtnCall();
}

void Screen3::Hand1Jegle() {
  jiggle("Hand1", {-1, 0, 0});
  if (burstReached()) {
    complete();
    SoundManager::PlaySfx("SlimeBreak");
  }
  PlaySound();
  Application::hapticPulse();
}

void Screen3::Hand2Jegle() {
  // The second hand adds a jiggle sound of its own, and its completion breaks silently.
  jiggle("Hand2", {1, 0, 0});
  SoundManager::PlaySfx("SlimeJiggle", 0.5f);
  if (burstReached()) complete();
  PlaySound();
  Application::hapticPulse();
}

void Screen3::PlaySound() {
  Log::info("Play Sound");
  const int r = Random::range(1, 6);  // 1 to 5
  // SlimeJiggle plays for 2 of the 5 values and jegle2 for the other 3.
  SoundManager::PlaySfx(r == 1 || r == 4 ? "SlimeJiggle" : "jegle2", 0.5f);
}

void Screen3::RestBtn() {
  moveLocal("Hand1", {2, -2.5f, 0}, 1, 1.5f);
  moveLocal("Hand2", {-2, -2.5f, 0}, 1, 1.5f);
  if (GameObject* slime = objects_.find("MBMix2")) Tween::scaleTo(*slime, Vec3{1, 1, 0}, 1).ease(Ease::OutBack).delay(1);
  moveOut("RestBtn", {-12, -2, 0}, 0.1f);
  setButtonEnabled("Hand1", true);
  setButtonEnabled("Hand2", true);
  showBar(Bar.get(), true);
  // The bar still shows the last round's fill, because complete() only hid it.
  fillBar(0, 0.1f);
  SoundManager::PlaySfx("SlimePunch");
  moveLocal("GlowBtn", {1.7f, 0, 0}, 1, 0.1f);
}

REGISTER_TYPE(Screen3);
