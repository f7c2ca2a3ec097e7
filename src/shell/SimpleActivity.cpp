#include "SimpleActivity.h"

#include "ColorMaterialList.h"
#include "CommonActions.h"
#include "GameManager.h"
#include "audio/SoundManager.h"
#include "home_script.h"
#include "lab/scene_1.h"
#include "platform/scene/SceneManager.h"

using namespace platform;

void SimpleActivity::describe(TypeBuilder<SimpleActivity>& t) {
  t.field("slime", &SimpleActivity::slime)
      .enumField("colourFrom", &SimpleActivity::colourFrom, {"Recipe", "Lab"})
      .field("colours", &SimpleActivity::colours)
      .field("backScene", &SimpleActivity::backScene)
      .op("Home", &SimpleActivity::Home)
      .op("Back", &SimpleActivity::Back);
}

void SimpleActivity::start() {
  std::vector<MaterialRef> list = colours;
  if (list.empty())
    for (size_t i = 0; i < MaterialLibrary::slimePalette().size(); ++i) list.push_back(MaterialLibrary::slimeColor(i));
  int index = colourFrom == ColourFrom::Recipe ? GameManager::Instance().ItemColorSelect - 1 : scene_1::clrVal - 1;
  ColorMaterialList::apply(slime.get(), ColorMaterialList::pick(list, index, "SimpleActivity"));
  SoundManager::PauseMusic(0.5f);
}

void SimpleActivity::Home() { CommonActions::HomeWithClick(); }

void SimpleActivity::Back() {
  if (backScene.empty()) {
    // As from a lab activity: back to the selection or to the lab's second panel.
    home_script::BackFromActivity();
    return;
  }
  SoundManager::PlaySfx("SlimePunch");
  SceneManager::loadScene(backScene);
}

REGISTER_TYPE(SimpleActivity);
