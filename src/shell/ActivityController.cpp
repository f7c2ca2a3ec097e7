/*
 * Turns the player's colour choice into a material for the scene's slime and routes the shared
 * buttons. A controller's start usually calls chosenMaterial, which branches to magneticMaterial
 * or ordinaryMaterial; both end in ColorMaterialList::pick, and the result goes to paint. The
 * choice itself is shared state, held in GameManager and in scene_1's statics, so it outlasts the
 * scene that set it.
 */
#include "shell/ActivityController.h"

#include "ads/AdsHandler.h"
#include "audio/SoundManager.h"
#include "lab/scene_1.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "shell/ColorMaterialList.h"
#include "shell/CommonActions.h"
#include "shell/GameManager.h"
#include "shell/home_script.h"

using platform::GameObject;
using platform::MaterialRef;

void ActivityController::describe(platform::TypeBuilder<ActivityController>& t) {
  // These are pointers to virtual members, so calling one runs a derived class's override without
  // registering it again.
  t.field("slime", &ActivityController::slime)
      .field("backScene", &ActivityController::backScene)
      .op("Home", &ActivityController::Home)
      .op("Back", &ActivityController::Back)
      .op("Restart", &ActivityController::Restart);
}

void ActivityController::Home() { CommonActions::HomeWithClick(); }

void ActivityController::Back() {
  // This branch leaves everything to home_script, so neither the sound nor the load below happens
  // here.
  if (backScene.empty()) {
    home_script::BackFromActivity();
    return;
  }
  SoundManager::PlaySfx("SlimePunch");
  platform::SceneManager::loadScene(backScene);
}

void ActivityController::Restart() { CommonActions::Restart(); }

int ActivityController::chosenColour(ColourFrom from) {
  return from == ColourFrom::Recipe ? GameManager::Instance().ItemColorSelect : scene_1::clrVal;
}

// The match is exact, spelling included, so whatever sets nameColor has to write this very string.
bool ActivityController::magneticChosen() { return scene_1::nameColor == "Magnatic"; }

MaterialRef ActivityController::chosenMaterial(const std::vector<MaterialRef>& ordinary, const std::string& what,
                                               ColourFrom from) const {
  // A recipe colour skips this test, so a magnetic choice left over from the lab cannot affect it.
  if (from == ColourFrom::Lab && magneticChosen()) return magneticMaterial();
  return ordinaryMaterial(ordinary, what, from);
}

MaterialRef ActivityController::ordinaryMaterial(const std::vector<MaterialRef>& list, const std::string& what,
                                                 ColourFrom from) {
  // Ordinary lists count from one: colour 3 takes element 2.
  return ColorMaterialList::pick(list, paletteIndex(chosenColour(from), PaletteBase::FromOne), what);
}

MaterialRef ActivityController::magneticMaterial(PaletteBase base) const {
  const ColorMaterialList* palette = getComponent<ColorMaterialList>();
  if (!palette) {
    platform::Log::warning("\"" + gameObject().name() + "\" has no ColorMaterialList; the slime keeps its colour");
    // Null is a usable answer, because paint ignores it and the slime keeps its material.
    return nullptr;
  }
  return ColorMaterialList::pick(palette->MagnaticSlimeColor, paletteIndex(scene_1::clrVal, base),
                                 "MagnaticSlimeColor of \"" + gameObject().name() + "\"");
}

void ActivityController::paint(GameObject* object, const MaterialRef& material) { ColorMaterialList::apply(object, material); }

void ActivityController::pauseMusic() { SoundManager::PauseMusic(0.5f); }

void ActivityController::hideBanner() { AdsHandler::Instance().HideBanner(); }
