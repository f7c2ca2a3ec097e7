/*
 * Turns pointer presses into hand movements, prints and progress on a bar. update casts a ray for
 * each new press and passes the name of the object hit to press, which runs one of two tween
 * sequences and calls countPress. Each area has its own busy flag, set in press and cleared when
 * its sequence ends, so both hands can work at the same time. isClickSpawn gates the whole input:
 * start and ResetItems open it, and the finishing press closes it before BtnCall.
 */
#include "recipes/Screen6.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/effects/JellyWobble.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "shell/CommonActions.h"
#include "shell/ImageCollection.h"
#include "shell/SceneNames.h"

using namespace platform;

void Screen6::describe(TypeBuilder<Screen6>& t) {
  t.field("clickIns", &Screen6::clickIns)
      .field("ins", &Screen6::ins)
      .field("genInstance", &Screen6::genInstance)
      .field("containInstance", &Screen6::containInstance)
      .field("isClickSpawn", &Screen6::isClickSpawn)
      .field("count", &Screen6::count)
      .field("SingleFinger", &Screen6::SingleFinger)
      .field("MultiFinger", &Screen6::MultiFinger)
      .field("isHandOneBusy", &Screen6::isHandOneBusy)
      .field("isHandTwoBusy", &Screen6::isHandTwoBusy)
      .field("showAds", frameField<Screen6>(&RecipeFrame::showAds))
      .op("BtnCall", &Screen6::BtnCall)
      .op("HandOneNotBusy", &Screen6::HandOneNotBusy)
      .op("HandTwoNotBusy", &Screen6::HandTwoNotBusy)
      .op("JellyMove", &Screen6::JellyMove)
      .op("JellyOff", &Screen6::JellyOff)
      .op("ResetItems", &Screen6::ResetItems)
      .op("NextActivity", &Screen6::NextActivity)
      .op("Rate", &Screen6::Rate);
  describeFrame(t);
}

void Screen6::start() {
  // The base sprites come from the shared ImageCollection, not from a list on this class.
  setSprite("MBMix1", colourSprite(ImageCollection::Instance().BaseImage));
  isClickSpawn = true;
  SoundManager::PauseMusic(0.5f);
}

void Screen6::update() {
  Camera* camera = Camera::main();
  if (isClickSpawn && camera && Input::getMouseButtonDown(0)) {
    const Vec3 pointer = Input::mousePosition();
    RaycastHit hit;
    // The ray reaches 100 units and decides which area was pressed; the world point below it
    // decides where the hand and print go. A press that hits nothing is ignored, even once the
    // count is full.
    const bool hitSomething = Physics::raycast(camera->screenPointToRay(pointer.xy()), hit, 100);
    const Vec3 p = camera->screenToWorldPoint({pointer.x, pointer.y, 0});
    if (hitSomething) {
      if (count >= kPresses) {
        // The press after the last one completes, whatever it hit.
        isClickSpawn = false;
        if (GameObject* set = objects_.find("ClickSet"))
          for (Transform* child : set->transform().children()) World::current().destroy(child->gameObject());
        BtnCall();
      } else {
        // Passes the name of the object hit, so renaming Box1 or Box2 in the scene would disable
        // that area.
        press(hit.gameObject()->name(), p);
      }
    }
  }
  if (escapeHeld()) SceneManager::loadScene(SceneNames::kRecipeSelection);
}

// Creates a print under ClickSet, which is how the finishing press finds the prints to destroy.
// Returns null when the template yields no object; press then skips the print's tweens but still
// moves the hand and counts.
GameObject* Screen6::print(const std::vector<SpriteRef>& prints, Vec3 p) {
  GameObject* set = objects_.find("ClickSet");
  GameObject* made = clickIns.instantiate(Placement::at({p.x, p.y, 0}, Quat{}, set ? &set->transform() : nullptr));
  if (!made) return nullptr;
  containInstance = Ref<GameObject>(made);
  if (auto* s = made->getComponent<SpriteRenderer>()) s->sprite = colourSprite(prints);
  Tween::colorTo(*made, Color::white(), 0.5f);
  return made;
}

// The cast keeps the division in floating point: 15 presses give 15 / 30 = 0.5, where integer
// division would leave the bar at 0 until the 30th.
void Screen6::countPress() {
  ++count;
  fillBar(static_cast<float>(count) / kPresses, 0.5f);
}

// A press on a busy area, or on an object with another name, changes nothing and is not counted.
// For Box1 the hand arrives at 0.5 s and lifts until 1.5 s, while the slime shrinks to 0.6; from
// 1.5 to 2.5 s the slime returns to 0.7. The area therefore stays locked for 2.5 s.
void Screen6::press(const std::string& area, Vec3 p) {
  GameObject* slime = objects_.find("MBMix1");
  if (area == "Box1" && !isHandOneBusy) {
    isHandOneBusy = true;
    GameObject* made = print(MultiFinger, p);
    if (GameObject* hand = objects_.find("Hand2")) {
      // The wobble runs from the hand's arrival at 0.5 s to the end of its lift at 1.5 s.
      Tween::moveLocalTo(*hand, {p.x, p.y, 0}, 0.5f).onComplete(*this, [this] { JellyMove(); });
      Tween::moveLocalTo(*hand, {p.x, p.y + 1.4f, 0}, 1).delay(0.5f).onComplete(*this, [this] { JellyOff(); });
    }
    if (made) {
      if (auto* s = made->getComponent<SpriteRenderer>()) s->order = 67;
      // The print narrows on X within 0.1 s but takes 1 s on Y, then shrinks to nothing from 1.5 s
      // on.
      Tween::scaleAxisTo(*made, Axis::X, 0.7f, 0.1f).delay(0.5f);
      Tween::scaleAxisTo(*made, Axis::Y, 0.7f, 1).delay(0.5f);
    }
    if (slime) Tween::scaleTo(*slime, Vec3{0.6f, 0.6f, 0}, 1).delay(0.5f);
    if (made) Tween::scaleTo(*made, 0.0f, 1).delay(1.5f);
    // The slime's last tween releases the hand. Without a slime object there is no tween to wait
    // for, so the flag is cleared at once; otherwise the area would stay locked for good.
    if (slime) Tween::scaleTo(*slime, Vec3{0.7f, 0.7f, 0}, 1).delay(1.5f).onComplete(*this, [this] { HandOneNotBusy(); });
    else HandOneNotBusy();
    if (auto* punch = objects_.component<AudioSource>("SlimePunch")) punch->play();
    countPress();
  } else if (area == "Box2" && !isHandTwoBusy) {
    isHandTwoBusy = true;
    GameObject* made = print(SingleFinger, p);
    if (GameObject* hand = objects_.find("Hand1")) {
      Tween::moveLocalTo(*hand, {p.x, p.y, 0}, 0.5f).onComplete(*this, [this] { JellyOff(); });
      Tween::moveLocalTo(*hand, {p.x, p.y + 2, 0}, 1).delay(0.5f).onComplete(*this, [this] { JellyOff(); });
    }
    if (slime) Tween::scaleTo(*slime, Vec3{0.6f, 0.6f, 0}, 1).delay(0.5f);
    if (made) Tween::scaleTo(*made, 0.5f, 1).delay(0.5f);
    // This print vanishes by 2 s, half a second before the hand is free again.
    if (made) Tween::scaleTo(*made, 0.0f, 0.5f).delay(1.5f);
    if (slime) Tween::scaleTo(*slime, Vec3{0.7f, 0.7f, 0}, 1).delay(1.5f).onComplete(*this, [this] { HandTwoNotBusy(); });
    else HandTwoNotBusy();
    countPress();
    if (auto* punch = objects_.component<AudioSource>("SlimePunch")) punch->play();
  }
}

void Screen6::setJelly(bool on) {
  if (auto* jelly = objects_.component<JellyWobble>("MBMix3")) jelly->setEnabled(on);
}

void Screen6::JellyMove() { setJelly(true); }
void Screen6::JellyOff() { setJelly(false); }
void Screen6::HandOneNotBusy() { isHandOneBusy = false; }
void Screen6::HandTwoNotBusy() { isHandTwoBusy = false; }

void Screen6::BtnCall() {
  moveLocal("RestBtn", {0, 0, 0}, 0.1f, 1.5f);
  moveLocal("Home", {2.1f, -3, 0}, 1, 2.5f);
  moveLocal("Rate", {0.55f, -3, 0}, 1, 2.5f);
  moveLocal("Back", {-1, -3, 0}, 1, 2.5f);  // clear of the slime's touch areas
  requestInterstitialOnce();
}

// Makes another round possible in the same scene: the hands go back to their sides, and the count
// returns to 0 before presses are accepted. With the old count of 30, the next press would finish
// the round immediately.
void Screen6::ResetItems() {
  moveOut("RestBtn", {0, -13, 0}, 0.1f);
  if (GameObject* h = objects_.find("Hand1")) h->transform().setLocalPosition({-2.15f, -1, 0});
  if (GameObject* h = objects_.find("Hand2")) h->transform().setLocalPosition({2.15f, -1, 0});
  fillBar(0, 0.1f);
  count = 0;
  isClickSpawn = true;
}

void Screen6::NextActivity() { CommonActions::NextActivity(SceneNames::kSquash); }

void Screen6::Rate() { rateByIdentifier(); }

REGISTER_TYPE(Screen6);
