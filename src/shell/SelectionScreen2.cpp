/*
 * A tap reaches ItemSelection, which goes straight to UnlockActivity for type 1 or a type already
 * unlocked, and otherwise plays a rewarded video that reports to ShowResult. UnlockActivity
 * records the type and brings the chosen item forward, leaving the scene change to NextClick; a
 * watched video stores the unlock and calls NextClick itself. The choice travels in GameManager's
 * ItemTypeSelection, while unlocks are kept in the store under "Slime" and the type number.
 */
#include "SelectionScreen2.h"

#include "CommonActions.h"
#include "GameManager.h"
#include "SceneNames.h"
#include "audio/SoundManager.h"
#include "platform/ads/AdProvider.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

constexpr float kSoundDelay = 1.0f;
constexpr int kBackKeyScene = 2;

// Key "Slime2" hides icon 0 ... "Slime5" icon 3, and "Slime6" icon 5 (icon 4 is never hidden).
struct IconKey {
  const char* key;
  size_t icon;
};
constexpr IconKey kIcons[] = {{"Slime2", 0}, {"Slime3", 1}, {"Slime4", 2}, {"Slime5", 3}, {"Slime6", 5}};

// An object or audio source that is not found is passed over, so a scene may do without the sound.
void playSourceOf(const char* objectName, float delay) {
  if (GameObject* o = World::current().find(objectName))
    if (auto* source = o->getComponent<AudioSource>()) source->playDelayed(delay);
}

void playParticlesOf(const char* objectName) {
  if (GameObject* o = World::current().find(objectName))
    if (Component* particles = o->getComponent("ParticleSystem")) particles->call("Play");
}

}  // namespace

void SelectionScreen2::describe(TypeBuilder<SelectionScreen2>& t) {
  t.field("Items", &SelectionScreen2::Items)
      .field("selectedSlime", &SelectionScreen2::selectedSlime)
      .field("AdsIcon", &SelectionScreen2::AdsIcon)
      .op("ItemSelection", &SelectionScreen2::ItemSelection)
      .op("UnlockActivity", &SelectionScreen2::UnlockActivity)
      .op("NextClick", &SelectionScreen2::NextClick)
      .op("ShowResult", &SelectionScreen2::ShowResult)
      .op("AdsRemoveIcone", &SelectionScreen2::AdsRemoveIcone)
      .op("Home", &SelectionScreen2::Home);
}

void SelectionScreen2::start() { AdsRemoveIcone(); }

void SelectionScreen2::update() {
  if (Input::getKey("escape")) SceneManager::loadScene(kBackKeyScene);
}

void SelectionScreen2::AdsRemoveIcone() {
  for (const IconKey& k : kIcons) {
    // Only a stored 1 counts as unlocked. The bounds test lets a scene list fewer icons than the
    // table names.
    if (Store::getInt(k.key) != 1 || k.icon >= AdsIcon.size()) continue;
    if (GameObject* icon = AdsIcon[k.icon].get()) icon->setActive(false);
  }
}

void SelectionScreen2::unlockOrWatch(int item, bool vendorNetwork) {
  // Read at each tap, so a type unlocked earlier goes ahead without another video.
  if (Store::getInt("Slime" + std::to_string(item)) == 1) {
    UnlockActivity(item);
    return;
  }
  // If this screen is gone when the video ends, the result is dropped and no unlock is stored.
  Ref<SelectionScreen2> self(this);
  AdProvider::showRewardedVideo(vendorNetwork ? AdNetwork::Vendor : AdNetwork::AdMob, [self](bool watched) {
    if (SelectionScreen2* s = self.get()) s->ShowResult(watched);
  });
}

void SelectionScreen2::ItemSelection(int item) {
  // Set before any video starts, because ShowResult learns only whether it was watched and takes
  // the type from here.
  selectedSlime = item;
  if (item == 1) {
    UnlockActivity(1);
    playSourceOf("Jiggle", kSoundDelay);
  } else if (item >= 2 && item <= 5) {
    unlockOrWatch(item, true);
    // Whatever the video does, types 2 and 3 sound their name a second later.
    if (item == 2) playSourceOf("Press", kSoundDelay);
    if (item == 3) playSourceOf("stretch", kSoundDelay);
  } else if (item == 6) {
    // Type 6 alone asks the other ad network.
    unlockOrWatch(6, false);
  }
}

void SelectionScreen2::UnlockActivity(int item) {
  GameManager::Instance().ItemTypeSelection = item;
  for (size_t i = 0; i < Items.size(); ++i) {
    GameObject* element = Items[i].get();
    if (!element) continue;
    // Done for the chosen item as well as the others, so its button takes no second tap during the
    // animation.
    if (Component* button = element->getComponent("SpriteButton")) button->setEnabled(false);
    // Elements count from 0 and types from 1: for type 3, element 2 stays and the rest are hidden.
    if (static_cast<int>(i) + 1 != item) {
      element->setActive(false);
      continue;
    }
    Log::info("find " + std::to_string(item - 1));
    Tween::moveLocalTo(*element, {0, 0, 0}, 1).ease(Ease::OutBack);
    Tween::scaleTo(*element, 2.0f, 1);
    // The delay matches the item's one-second move, so the next button sets off as the item
    // arrives.
    if (GameObject* next = World::current().find("NextBtn")) Tween::moveLocalTo(*next, {1.5f, -2.13f, 0}, 1).delay(1);
  }
  SoundManager::PlaySfx("wow");
  playParticlesOf("StarParicle");
  playParticlesOf("HeartParticle");
}

void SelectionScreen2::NextClick() {
  int type = GameManager::Instance().ItemTypeSelection;
  // Type 1 is element 0 and type 6 is element 5; the range test guards the array, and a number
  // outside it loads no scene.
  if (type >= 1 && type <= 6) SceneManager::loadScene(SceneNames::kRecipes[type - 1]);
  SoundManager::PlaySfx("SlimePunch");
}

void SelectionScreen2::ShowResult(bool result) {
  // An unwatched video changes nothing, so the player can pick again.
  if (!result) return;
  Store::setInt("Slime" + std::to_string(selectedSlime), 1);
  // NextClick reads the type from GameManager and not from selectedSlime, so this has to come
  // before it; UnlockActivity, which otherwise records the type, is not called on this path.
  GameManager::Instance().ItemTypeSelection = selectedSlime;
  AdsRemoveIcone();
  NextClick();
}

void SelectionScreen2::Home() { CommonActions::HomeSilent(); }

REGISTER_TYPE(SelectionScreen2);
