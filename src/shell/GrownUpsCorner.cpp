/*
 * Adds up, frame by frame, how long the gear is held and at two seconds calls Open, which asks the
 * parental gate and shows the panel only from the gate's callback. Starting again takes two steps:
 * StartAgain shows the confirmation, and ConfirmStartAgain wipes the stored progress, resets the
 * session and loads the title scene. The hold lives in held_ and fired_, which clear together as
 * soon as the gear is let go.
 */
#include "GrownUpsCorner.h"

#include <algorithm>

#include "ParentalGate.h"
#include "SceneNames.h"
#include "Session.h"
#include "platform/app/PlayerSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/time/Time.h"
#include "platform/trace/Trace.h"
#include "platform/ui/UiInput.h"

using namespace platform;

namespace {

void setActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->setActive(active);
}

// Walks up the parents, so a press on a picture inside the gear counts as the gear; a null object
// gives false.
bool isUnder(const GameObject* object, const GameObject* root) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == root) return true;
  return false;
}

// Everything but the grown-ups' own settings: they chose those, starting again keeps them.
void forgetProgress() {
  for (const std::string& key : Store::keys()) {
    bool setting = false;
    // A key is kept only if it belongs to a setting in kAll; a setting left out of that list would
    // be wiped with the progress.
    for (PlayerSetting s : PlayerSettings::kAll) setting = setting || key == PlayerSettings::storeKey(s);
    if (!setting) Store::deleteKey(key);
  }
}

}  // namespace

void GrownUpsCorner::describe(TypeBuilder<GrownUpsCorner>& t) {
  t.field("gear", &GrownUpsCorner::gear)
      .field("holdRing", &GrownUpsCorner::holdRing)
      .field("panel", &GrownUpsCorner::panel)
      .field("confirm", &GrownUpsCorner::confirm)
      .op("Open", &GrownUpsCorner::Open)
      .op("Close", &GrownUpsCorner::Close)
      .op("StartAgain", &GrownUpsCorner::StartAgain)
      .op("ConfirmStartAgain", &GrownUpsCorner::ConfirmStartAgain)
      .op("CancelStartAgain", &GrownUpsCorner::CancelStartAgain);
}

void GrownUpsCorner::start() {
  setActive(panel, false);
  setActive(confirm, false);
  showRing(0);
}

bool GrownUpsCorner::gearHeld() const {
  const GameObject* g = gear.get();
  // Button and position are read anew each frame, so sliding off the gear or hiding it ends the
  // hold.
  return g && g->activeInHierarchy() && Input::getMouseButton(0) &&
         isUnder(ui::UiInput::elementAt(Input::mousePosition().xy()), g);
}

void GrownUpsCorner::update() {
  if (!gearHeld()) {
    held_ = 0;
    fired_ = false;
    showRing(0);
    return;
  }
  // Unscaled time keeps the hold at two real seconds even while the game's time is slowed or
  // stopped.
  held_ += Time::unscaledDeltaTime();
  showRing(std::min(1.0f, held_ / kHoldSeconds));
  // held_ goes on growing after the limit, so without fired_ the gate would be asked again on each
  // further frame of the same hold.
  if (held_ >= kHoldSeconds && !fired_) {
    fired_ = true;
    Open();
  }
}

void GrownUpsCorner::showRing(float amount) {
  if (ui::Image* ring = holdRing.get()) ring->fillAmount = amount;
}

void GrownUpsCorner::Open() {
  // The answer may come after this object is gone; the weak reference then gives null and nothing
  // is shown.
  Ref<GrownUpsCorner> self(this);
  ParentalGate::ask("grown-ups' corner", [self] {
    if (GrownUpsCorner* c = self.get()) {
      setActive(c->panel, true);
      setActive(c->confirm, false);
      Trace::emit("corner", {{"op", "open"}});
    }
  });
}

void GrownUpsCorner::Close() {
  setActive(confirm, false);
  setActive(panel, false);
  Trace::emit("corner", {{"op", "close"}});
}

void GrownUpsCorner::StartAgain() { setActive(confirm, true); }

void GrownUpsCorner::CancelStartAgain() { setActive(confirm, false); }

void GrownUpsCorner::ConfirmStartAgain() {
  forgetProgress();
  // The session lives in memory, apart from the store, so it needs its own reset before the title
  // scene loads.
  Session::reset();
  Trace::emit("corner", {{"op", "startAgain"}});
  SceneManager::loadScene(SceneNames::kTitle);
}

REGISTER_TYPE(GrownUpsCorner);
