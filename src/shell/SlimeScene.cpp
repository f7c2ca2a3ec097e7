/*
 * Runs the slime play scene: start() chooses the opening look by how the scene was entered, and
 * SlimeSelect repaints when a look is tapped. Looks 2, 4, 6 and 8 stay locked until a rewarded
 * video succeeds, and each unlock is stored as 1 under "SlimeValue" plus the look number.
 * SlimeSelect leaves the pending key in val for ShowResult to store, so the two work as a pair.
 */
#include "SlimeScene.h"

#include "ColorMaterialList.h"
#include "CommonActions.h"
#include "platform/ads/AdProvider.h"
#include "platform/core/GameObject.h"
#include "platform/store/Store.h"
#include "selection_scene.h"

using namespace platform;

namespace {
// The order is tied to RewardAdsObject: look 6 sits at position 2 here, so its icon must be
// element 2 there.
constexpr int kLockedLooks[] = {2, 4, 6, 8};
bool isLockable(int num) {
  for (int n : kLockedLooks)
    if (n == num) return true;
  return false;
}
}  // namespace

void SlimeScene::describe(TypeBuilder<SlimeScene>& t) {
  t.field("RewardAdsObject", &SlimeScene::RewardAdsObject)
      .field("SlimeObj", &SlimeScene::SlimeObj)
      .field("colorPanel", &SlimeScene::colorPanel)
      .field("SlimeList", &SlimeScene::SlimeList)
      .field("SlimeList2", &SlimeScene::SlimeList2)
      .field("val", &SlimeScene::val)
      .field("numVal", &SlimeScene::numVal)
      .op("SlimeSelect", &SlimeScene::SlimeSelect)
      .op("ShowResult", &SlimeScene::ShowResult)
      .op("click_home", &SlimeScene::click_home)
      .op("click_repaly", &SlimeScene::click_repaly)
      .op("click_back", &SlimeScene::click_back);
}

void SlimeScene::start() {
  if (selection_scene::selectionVal != 8) {
    // Opened from the lab: the lab's colour, no look panel.
    if (GameObject* panel = colorPanel.get()) panel->setActive(false);
    paint(SlimeObj.get(), ordinaryMaterial(SlimeList2, "SlimeScene"));
  } else if (magneticChosen() && getComponent<ColorMaterialList>()) {
    // When neither branch applies, the slime keeps the material it already has.
    paint(SlimeObj.get(), magneticMaterial());
  }
  OffIcon();
  pauseMusic();
}

void SlimeScene::OffIcon() {
  for (size_t i = 0; i < std::size(kLockedLooks); ++i) {
    // The index check lets a scene list fewer icons than there are lockable looks.
    if (Store::getInt("SlimeValue" + std::to_string(kLockedLooks[i])) != 1 || i >= RewardAdsObject.size()) continue;
    if (GameObject* icon = RewardAdsObject[i].get()) icon->setActive(false);
  }
}

void SlimeScene::showLook(int num) {
  paint(SlimeObj.get(), ColorMaterialList::pick(SlimeList, paletteIndex(num, PaletteBase::FromOne), "SlimeScene"));
}

void SlimeScene::SlimeSelect(int num) {
  if (!isLockable(num)) {
    showLook(num);
    return;
  }
  // Set before the video starts, because ShowResult learns which look to unlock only from val.
  val = "SlimeValue" + std::to_string(num);
  numVal = num;
  if (Store::getInt(val) == 1) {
    showLook(num);
    return;
  }
  // The result may arrive after the scene has gone, so the callback holds a Ref and checks it
  // before use.
  Ref<SlimeScene> self(this);
  AdProvider::showRewardedVideo(AdNetwork::Vendor, [self](bool watched) {
    if (SlimeScene* s = self.get()) s->ShowResult(watched);
  });
}

void SlimeScene::ShowResult(bool result) {
  // Without a watched video nothing is stored: the look stays locked and the next tap offers the
  // video again.
  if (!result) return;
  // The look is applied on the next tap, not now.
  Store::setInt(val, 1);
  OffIcon();
}

void SlimeScene::click_home() { CommonActions::HomeWithoutClick(); }
void SlimeScene::click_repaly() { Restart(); }
void SlimeScene::click_back() { Restart(); }

REGISTER_TYPE(SlimeScene);
