/*
 * Leads the player through the cookie props one at a time: mold, spray, roller, cutter and piping
 * bag. Begin starts the chain, and step_ decides which drag events count, since the handlers
 * ignore events outside their own step. Each handler watches for its step's goal and then calls
 * done, which puts the prop away and calls next to bring in the following usable one. After the
 * last step the receiver is told. Handlers use their step's references without further tests
 * because next never stops on a step that ready rejects.
 */
#include "kitchen/KitchenProps.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "platform/input/Cursor.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

constexpr float kPopTime = 0.45f;
constexpr float kHideTime = 0.3f;

// A prop waits hidden in the scene at its full size: it grows in from nothing when its turn comes.
void popIn(GameObject& prop, float delay) {
  // Read before the scale is zeroed, because it is the size the tween grows back to.
  const Vec3 size = prop.transform().localScale();
  prop.transform().setLocalScale({0, 0, 0});
  // Shown only after the scale is zero, so the prop does not flash at full size during the delay.
  prop.setActive(true);
  Tween::scaleTo(prop, size, kPopTime).ease(Ease::OutBack).delay(delay);
}

void shrinkAway(GameObject& prop, float delay) {
  // The prop may be destroyed before the tween ends, so the callback holds a Ref and tests it.
  // Hiding waits for completion to keep the shrinking visible.
  Tween::scaleTo(prop, Vec3{0, 0, 0}, kHideTime).ease(Ease::InBack).delay(delay).onComplete([p = Ref<GameObject>(&prop)] {
    if (p) p->setActive(false);
  });
}

bool inside(Vec2 xs, Vec2 ys, Vec3 at) { return DropArea{xs, ys}.contains(at.x, at.y); }

}  // namespace

void KitchenProps::describe(TypeBuilder<KitchenProps>& t) {
  t.field("mold", &KitchenProps::mold)
      .field("moldShadow", &KitchenProps::moldShadow)
      .field("moldDrop", &KitchenProps::moldDrop)
      .field("dough", &KitchenProps::dough)
      .field("spray", &KitchenProps::spray)
      .field("sprayParticle", &KitchenProps::sprayParticle)
      .field("sprayMusic", &KitchenProps::sprayMusic)
      .field("sprinkles", &KitchenProps::sprinkles)
      .field("sprayX", &KitchenProps::sprayX)
      .field("sprayY", &KitchenProps::sprayY)
      .field("sprayTime", &KitchenProps::sprayTime)
      .field("roller", &KitchenProps::roller)
      .field("cutter", &KitchenProps::cutter)
      .field("cutX", &KitchenProps::cutX)
      .field("cutY", &KitchenProps::cutY)
      .field("cutSpot", &KitchenProps::cutSpot)
      .field("cookie", &KitchenProps::cookie)
      .field("pipingBag", &KitchenProps::pipingBag)
      .field("trayCream", &KitchenProps::trayCream)
      .field("partic", &KitchenProps::partic)
      .field("doneSound", &KitchenProps::doneSound)
      .enumField("call", &KitchenProps::call, {"ItemCall", "MethodCall", "none"})
      .field("reciverObject", &KitchenProps::reciverObject)
      .field("MethodName", &KitchenProps::MethodName)
      .op("Begin", &KitchenProps::Begin);
}

const char* KitchenProps::stepName(Step step) {
  switch (step) {
    case Step::Waiting: return "Waiting";
    case Step::Mold: return "Mold";
    case Step::Spray: return "Spray";
    case Step::Roller: return "Roller";
    case Step::Cutter: return "Cutter";
    case Step::PipingBag: return "PipingBag";
    case Step::Done: return "Done";
  }
  return "";
}

void KitchenProps::awake() {
  // A prop without what its step needs is a mistake in the scene: said once here, and that step
  // is left out of the cookie instead of waiting for ever.
  kitchen::reportMissing(*this, true, bool(mold), "mold");
  // Parts are only asked for when their prop is set, so a missing mold gives one message and not
  // three.
  kitchen::reportMissing(*this, bool(mold), bool(moldShadow), "moldShadow");
  kitchen::reportMissing(*this, bool(mold), bool(moldDrop), "moldDrop");
  kitchen::reportMissing(*this, bool(roller), bool(dough), "dough");
  kitchen::reportMissing(*this, true, bool(spray), "spray");
  kitchen::reportMissing(*this, bool(spray), bool(sprinkles), "sprinkles");
  kitchen::reportMissing(*this, true, bool(roller), "roller");
  kitchen::reportMissing(*this, true, bool(cutter), "cutter");
  kitchen::reportMissing(*this, bool(cutter), bool(cookie), "cookie");
  kitchen::reportMissing(*this, true, bool(pipingBag), "pipingBag");
  kitchen::reportMissing(*this, bool(pipingBag), bool(trayCream), "trayCream");
  kitchen::reportMissing(*this, call == KitchenCall::MethodCall, bool(reciverObject), "reciverObject");
}

void KitchenProps::start() {
  // Props are hidden whether or not their step is usable; next shows them again one by one, and a
  // skipped step's prop stays hidden.
  for (Step s : {Step::Mold, Step::Spray, Step::Roller, Step::Cutter, Step::PipingBag})
    if (GameObject* prop = propOf(s)) prop->setActive(false);
  // Testing ready first guarantees that moldDrop is set. If the step is left out, its drop keeps
  // the visibility the scene gave it.
  if (ready(Step::Mold)) moldDrop->setActive(false);  // it drops out of the mold
  if (ready(Step::Cutter)) cookie->setActive(false);  // the cutter cuts it out
  // Stands still until rollerMove lets it run.
  if (dough) dough->setSpeed(0);
  follow(true);
}

// The props can outlive this object, so its handlers must not stay on their events.
void KitchenProps::onDestroy() { follow(false); }

// Adding and removing share one list of event and handler pairs, so a new hook is undone in
// onDestroy without a second edit.
void KitchenProps::follow(bool on) {
  auto hook = [this, on](Event<>& event, void (KitchenProps::*handler)()) {
    if (on) event.add(this, handler);
    else event.remove(this, handler);
  };
  if (mold) hook(mold->ActionUpEvent, &KitchenProps::moldUp);
  if (spray) {
    hook(spray->ActionDownEvent, &KitchenProps::sprayDown);
    hook(spray->ActionMoveEvent, &KitchenProps::sprayMove);
    hook(spray->ActionUpEvent, &KitchenProps::sprayUp);
  }
  if (roller) {
    hook(roller->ActionMoveEvent, &KitchenProps::rollerMove);
    hook(roller->ActionUpEvent, &KitchenProps::rollerUp);
  }
  if (cutter) hook(cutter->ActionUpEvent, &KitchenProps::cutterUp);
  if (pipingBag) {
    hook(pipingBag->ActionMoveEvent, &KitchenProps::bagMove);
    hook(pipingBag->ActionUpEvent, &KitchenProps::bagUp);
  }
}

void KitchenProps::dump(nlohmann::json& out) const { out["step"] = stepName(step_); }

GameObject* KitchenProps::propOf(Step step) const {
  auto object = [](const Ref<Drag>& d) { return d ? &d->gameObject() : nullptr; };
  switch (step) {
    case Step::Mold: return object(mold);
    case Step::Spray: return object(spray);
    case Step::Roller: return object(roller);
    case Step::Cutter: return object(cutter);
    case Step::PipingBag: return object(pipingBag);
    default: return nullptr;
  }
}

// Lists what each step's handlers dereference; a handler that starts to use another reference
// needs it added here or its own test. Waiting and Done need nothing and count as ready.
bool KitchenProps::ready(Step step) const {
  switch (step) {
    case Step::Mold: return mold && moldShadow && moldDrop;
    case Step::Spray: return spray && sprinkles;
    case Step::Roller: return roller && dough;
    case Step::Cutter: return cutter && cookie;
    case Step::PipingBag: return pipingBag && trayCream;
    default: return true;
  }
}

void KitchenProps::Begin() {
  // Only the first call has an effect; a repeated message cannot skip a step.
  if (step_ != Step::Waiting) return;
  next(0.9f);  // after the station has slid in
}

void KitchenProps::next(float delay) {
  // Relies on the Step values being consecutive and in playing order. If dough is not set, leaving
  // Spray passes over Roller and stops at Cutter; with nothing usable left the loop ends at Done.
  do step_ = static_cast<Step>(static_cast<int>(step_) + 1);
  while (step_ != Step::Done && !ready(step_));
  Log::info(std::string("kitchen prop: ") + stepName(step_));
  if (step_ != Step::Done) {
    // The prop cannot be null here, because ready has already required it.
    popIn(*propOf(step_), delay);
    return;
  }
  if (partic) partic->Play();
  SoundManager::PlaySfx("YeahKids");
  // No next item is passed, so only MethodCall has an effect here; ItemCall finds nothing to move.
  kitchen::handOn(call, reciverObject, MethodName, {}, {});
}

// Ends the current step. step_ moves on at once, so late events from the old prop are ignored,
// while the next prop only appears after the old one has shrunk: a hideAfter of 0.6 brings it in
// after 0.9 s.
void KitchenProps::done(Drag& prop, float hideAfter) {
  prop.setEnabled(false);  // used up: it cannot be picked up again while it goes
  Cursor::setVisible(true);  // a prop put away while still held never hears its release
  if (doneSound) SoundManager::PlaySfxOneShot(doneSound);
  shrinkAway(prop.gameObject(), hideAfter);
  next(hideAfter + kHideTime);
}

// --- the mold ---------------------------------------------------------------------------------

void KitchenProps::moldUp() {
  // The drag puts the shadow back after this event when the mold was let go outside the tray.
  if (step_ == Step::Mold) startRoutine(CheckMoldPlaced());
}

// Decides whether the mold was let go on the tray by looking at its shadow one frame later: a
// shadow that is still enabled means it was not placed, and the player can try again.
Routine KitchenProps::CheckMoldPlaced() {
  co_await nextFrame();
  // Everything is tested again because the step may have changed or an object may have gone during
  // the frame waited.
  if (step_ != Step::Mold || !mold || !moldShadow || moldShadow->enabled()) co_return;
  Tween::punchScale(mold->gameObject(), Vec3{0.15f, -0.15f, 0}, 0.4f);
  popIn(*moldDrop, 0.15f);
  if (partic) partic->Play();
  // The drop's pop-in ends at 0.15 + 0.45 = 0.6 s, just when the mold begins to shrink.
  done(*mold, 0.6f);
}

// --- the spray can ----------------------------------------------------------------------------

void KitchenProps::sprayDown() {
  if (step_ != Step::Spray) return;
  // Tipped to spray; the drag tips it back when it is let go.
  spray->transform().rotate(Vec3{0, 0, 45}, Space::Self);
  if (sprayParticle) sprayParticle->Play();
  if (sprayMusic) sprayMusic->play();
}

void KitchenProps::sprayMove() {
  // The can's own position counts, not the finger's, and moves outside the rectangle add nothing.
  if (step_ != Step::Spray || !inside(sprayX, sprayY, spray->transform().position())) return;
  // Alpha grows by frame time over sprayTime: with 2 s, a frame of 0.02 s adds 0.01. It is capped
  // at 1, and the lower bound on sprayTime prevents a division by zero.
  const float alpha = std::min(1.0f, sprinkles->color.a + Time::deltaTime() / std::max(sprayTime, 1e-3f));
  sprinkles->color = sprinkles->color.withAlpha(alpha);
}

bool KitchenProps::glitterFull() const { return sprinkles && sprinkles->color.a >= 1; }

void KitchenProps::sprayUp() {
  // Full glitter only ends the step on release. Letting go early keeps the alpha reached, so the
  // next spray continues from there.
  if (step_ == Step::Spray && glitterFull()) done(*spray, 0.35f);
}

// --- the rolling pin --------------------------------------------------------------------------

void KitchenProps::rollerMove() {
  // The dough only rolls while the pin is on it (the drag keeps the dough's "Dough" flag).
  if (step_ == Step::Roller) dough->setSpeed(dough->getBool("Dough") ? 1 : 0);
}

bool KitchenProps::rolled() const {
  if (!dough) return false;
  const AnimatorStateInfo state = dough->currentState();
  // A normalized time of 1 means the clip has played through once. Since the pin only pauses the
  // clip, several strokes add up.
  return state.isName("Dough") && state.normalizedTime >= 1;
}

void KitchenProps::rollerUp() {
  if (step_ != Step::Roller) return;
  // Stops the dough even when the pin is lifted while still on it; otherwise it would go on
  // rolling by itself.
  dough->setSpeed(0);
  if (rolled()) done(*roller, 0.2f);
}

// --- the cutter -------------------------------------------------------------------------------

void KitchenProps::cutterUp() {
  if (step_ != Step::Cutter || !inside(cutX, cutY, cutter->transform().position())) return;
  // Locked during the glide, so that it cannot be picked up again before cut runs; step_ stays at
  // Cutter until then.
  cutter->setEnabled(false);
  // Keeps the cutter's own z, so its depth in the scene does not change as it moves to the spot.
  Tween::moveTo(cutter->gameObject(), Vec3{cutSpot.x, cutSpot.y, cutter->transform().position().z}, 0.25f)
      .ease(Ease::OutQuad)
      .onComplete(*this, [this] { cut(); });
}

void KitchenProps::cut() {
  // The cutter may have been destroyed while the glide was running.
  if (!cutter) return;
  Tween::punchScale(cutter->gameObject(), Vec3{-0.12f, -0.12f, 0}, 0.35f);
  popIn(*cookie, 0.2f);
  // Tested separately because ready(Step::Cutter) does not cover moldDrop: the mold step may have
  // been skipped for lack of it.
  if (moldDrop) shrinkAway(*moldDrop, 0.2f);  // the rest of the dough is lifted off the tray
  if (partic) partic->Play();
  // The wait outlasts the 0.35 s punch, so the two scale tweens on the cutter do not overlap.
  done(*cutter, 0.45f);
}

// --- the piping bag ---------------------------------------------------------------------------

bool KitchenProps::creamFull() const { return trayCream && trayCream->transform().localScale().x >= 1; }

void KitchenProps::bagMove() {
  // This can end the step in mid-drag, with the bag still held, which is why done shows the cursor
  // again. The cream's scale is only read here.
  if (step_ == Step::PipingBag && creamFull()) done(*pipingBag, 0.1f);
}

// Checks once more on release, in case the cream became full after the last move event.
void KitchenProps::bagUp() { bagMove(); }

REGISTER_TYPE(KitchenProps);
