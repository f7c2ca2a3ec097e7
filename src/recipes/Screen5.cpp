/*
 * Shows the chosen colour twice over, as sprites on the bowl and still slime and as a frame index
 * on the sprite mesh. Control runs from onBowlEmptied to DOExtractFromBowl, and separately from
 * HandCall into the ChangeRotation coroutine, which swaps the still object for the animated one
 * and ends in BtnCall. start must hide SlimeActive first, or both slimes would be visible during
 * the mixing.
 */
#include "recipes/Screen5.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneManager.h"
#include "recipes/RecipeColour.h"
#include "shell/SceneNames.h"

using namespace platform;

void Screen5::describe(TypeBuilder<Screen5>& t) {
  t.field("BowlColorLayer", &Screen5::BowlColorLayer)
      .field("ColorSpriteClick", &Screen5::ColorSpriteClick)
      .field("SlimeActive", &Screen5::SlimeActive)
      .field("m_SpriteMesh", &Screen5::m_SpriteMesh)
      .field("containInstance", &Screen5::containInstance)
      .field("Btns", &Screen5::Btns)
      .field("showAds", frameField<Screen5>(&RecipeFrame::showAds))
      .op("DOExtractFromBowl", &Screen5::DOExtractFromBowl)
      .op("HandCall", &Screen5::HandCall)
      .routine("ChangeRotation", &Screen5::ChangeRotation)
      .op("GlowingBtn", &Screen5::GlowingBtn)
      .op("BtnCall", &Screen5::BtnCall)
      .op("Rate", &Screen5::Rate);
  describeFrame(t);
}

void Screen5::showColourFrame() {
  if (SpriteMeshAnimation* mesh = m_SpriteMesh.get()) mesh->setFrame(RecipeColour::index());
}

void Screen5::start() {
  setSprite("MBMix2", colourSprite(BowlColorLayer));
  showAds = false;
  SoundManager::PauseMusic(0.5f);
  setSprite("MBMix3", colourSprite(ColorSpriteClick));
  showColourFrame();
  if (GameObject* animated = SlimeActive.get()) animated->setActive(false);
}

void Screen5::update() {
  if (escapeHeld()) SceneManager::loadScene(SceneNames::kRecipeSelection);
}

void Screen5::DOExtractFromBowl() {
  ExtractSteps steps;
  steps.jumpSeconds = 1;
  steps.settleSeconds = 1;
  steps.hands = {{"Hand121", {0, -2.5f, 0}}};
  extractFromBowl(steps);
}

void Screen5::HandCall() {
  if (auto* mixing = objects_.component<AudioSource>("SlimeMixing")) mixing->stop();
  startRoutine(ChangeRotation());
}

// Counted from HandCall, the swap happens at 1 s and the buttons come at 1 + 5 = 6 s.
Routine Screen5::ChangeRotation() {
  co_await seconds(1);
  if (GameObject* animated = SlimeActive.get()) animated->setActive(true);
  if (GameObject* still = objects_.find("MBMix3")) still->setActive(false);
  // Reads the colour index again at the swap, so the frame does not depend on the one set in
  // start.
  showColourFrame();
  co_await seconds(5);
  BtnCall();
}

void Screen5::GlowingBtn() { startRoutine(GlowBtn()); }

void Screen5::BtnCall() {
  // Switches on at most the first three entries; a shorter list or an empty reference is simply
  // skipped.
  for (size_t i = 0; i < 3 && i < Btns.size(); ++i)
    if (GameObject* b = Btns[i].get()) b->setActive(true);
  requestInterstitialOnce();
}

void Screen5::Rate() { rateFixedPage(); }

REGISTER_TYPE(Screen5);
