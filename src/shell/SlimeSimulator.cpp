/*
 * Paints the slime surface at start with the material for the colour number held by GameManager,
 * and takes the ad banner away while the scene is in use. Disabling the behaviour brings the
 * banner back.
 */
#include "SlimeSimulator.h"

#include "ColorMaterialList.h"
#include "CommonActions.h"
#include "GameManager.h"
#include "Session.h"
#include "ads/AdsHandler.h"

using namespace platform;

void SlimeSimulator::describe(TypeBuilder<SlimeSimulator>& t) {
  t.field("sprites", &SlimeSimulator::sprites)
      .field("slimeSurface", &SlimeSimulator::slimeSurface)
      .op("BackButton", &SlimeSimulator::BackButton)
      .op("Home", &SlimeSimulator::Home);
}

void SlimeSimulator::start() {
  // Colour numbers count from 1, so number 3 picks sprites[2].
  ColorMaterialList::apply(slimeSurface.get(),
                           ColorMaterialList::pick(sprites, paletteIndex(GameManager::Instance().ItemColorSelect, PaletteBase::FromOne),
                                                   "SlimeSimulator"));
  AdsHandler::Instance().RemoveBanner();
}

// Repeats the removal done in start(), so that enabling again after onDisable has shown the banner
// hides it once more.
void SlimeSimulator::onEnable() { AdsHandler::Instance().RemoveBanner(); }

void SlimeSimulator::onDisable() {
  // Leaving the scene brings the banner back; a closing game has no facade to ask.
  if (AdsHandler::instance) AdsHandler::Instance().ShowBanner(true);
}

void SlimeSimulator::BackButton() { CommonActions::BackToRecipeSelection(false); }
void SlimeSimulator::Home() { CommonActions::HomeSilent(); }

REGISTER_TYPE(SlimeSimulator);
