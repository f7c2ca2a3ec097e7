/*
 * Runs the slime activity as a chain of stations: a completion message slides the next station's
 * group in, some also send the last one off, and station_ holds the current station's name.
 * Stirring progress is read from two animators and shown as the opacity of the slime in the bowl.
 * During cream painting the drag's events move the piping bag, and the end of painting switches on
 * the eater and the restart button. The latches decorating_ and creamDone_ let the last two steps
 * run once even when their messages repeat.
 */
#include "kitchen/SlimeKitchen.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/log/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tween.h"

using namespace platform;

void SlimeKitchen::describe(TypeBuilder<SlimeKitchen>& t) {
  t.inherit<ActivityController>()
      .field("eggs", &SlimeKitchen::eggs)
      .field("mixing", &SlimeKitchen::mixing)
      .field("molds", &SlimeKitchen::molds)
      .field("props", &SlimeKitchen::props)
      .field("propsStation", &SlimeKitchen::propsStation)
      .field("decorating", &SlimeKitchen::decorating)
      .field("eating", &SlimeKitchen::eating)
      .field("stationAt", &SlimeKitchen::stationAt)
      .field("finish", &SlimeKitchen::finish)
      .field("serving", &SlimeKitchen::serving)
      .field("servingAside", &SlimeKitchen::servingAside)
      .field("servingCentre", &SlimeKitchen::servingCentre)
      .field("servingCentreScale", &SlimeKitchen::servingCentreScale)
      .field("bowl", &SlimeKitchen::bowl)
      .field("bowlSlime", &SlimeKitchen::bowlSlime)
      .field("mixerStir", &SlimeKitchen::mixerStir)
      .field("spoonStir", &SlimeKitchen::spoonStir)
      .field("creamDrag", &SlimeKitchen::creamDrag)
      .field("creamPainter", &SlimeKitchen::creamPainter)
      .field("checkpoints", &SlimeKitchen::checkpoints)
      .field("eater", &SlimeKitchen::eater)
      .field("pipingBag", &SlimeKitchen::pipingBag)
      .field("hintHand", &SlimeKitchen::hintHand)
      .field("slimeColours", &SlimeKitchen::slimeColours)
      .field("slimeParts", &SlimeKitchen::slimeParts)
      .op("IngredientsDone", &SlimeKitchen::IngredientsDone)
      .op("EggsDone", &SlimeKitchen::EggsDone)
      .op("MixingDone", &SlimeKitchen::MixingDone)
      .op("MoldsDone", &SlimeKitchen::MoldsDone)
      .op("PropsDone", &SlimeKitchen::PropsDone)
      .op("CreamDone", &SlimeKitchen::CreamDone);
}

void SlimeKitchen::start() {
  pauseMusic();
  tintSlime();
  if (finish) finish->setActive(false);
  if (creamDrag) {
    creamDrag->ActionDownEvent.add(this, &SlimeKitchen::creamDown);
    creamDrag->ActionMoveEvent.add(this, &SlimeKitchen::creamMove);
    creamDrag->ActionUpEvent.add(this, &SlimeKitchen::creamUp);
  }
  // Both tools begin at speed 0, so slimeShare does not grow before something sets them going.
  if (mixerStir) mixerStir->setSpeed(0);
  if (spoonStir) spoonStir->setSpeed(0);
}

// Takes off the same three handlers that start added, so the drag cannot call into a destroyed
// controller.
void SlimeKitchen::onDestroy() {
  if (!creamDrag) return;
  creamDrag->ActionDownEvent.remove(this, &SlimeKitchen::creamDown);
  creamDrag->ActionMoveEvent.remove(this, &SlimeKitchen::creamMove);
  creamDrag->ActionUpEvent.remove(this, &SlimeKitchen::creamUp);
}

void SlimeKitchen::bringIn(const Ref<GameObject>& group, const char* name) { bringIn(group, name, stationAt); }

// A null name moves the group without changing station, as for the serving plate. With a name,
// station_ changes even when the group is not set, so the chain still advances.
void SlimeKitchen::bringIn(const Ref<GameObject>& group, const char* name, Vec3 home) {
  if (name) {
    station_ = name;
    Log::info(std::string("kitchen station: ") + name);
  }
  if (!group) return;
  group->setActive(true);
  Tween::moveLocalTo(*group, home, 0.8f).ease(Ease::OutBack);
}

void SlimeKitchen::sendAway(const Ref<GameObject>& group) {
  if (!group) return;
  GameObject* g = group.get();
  // The target is 20 units left of where the group stands now: from x = 1 it goes to -19. It is
  // switched off only when the slide ends, and the callback tests its own Ref because the group
  // may be gone by then.
  Tween::moveLocalAxisTo(*g, Axis::X, g->transform().localPosition().x - 20, 0.8f)
      .ease(Ease::InBack)
      .onComplete(*this, [g = group] {
        if (g) g->setActive(false);
      });
}

void SlimeKitchen::IngredientsDone() { bringIn(eggs, "Eggs"); }

void SlimeKitchen::EggsDone() {
  sendAway(eggs);
  // Must come before showStirring: the routine runs only while station_ is "Mixing" and would end
  // at once if it started under "Eggs".
  bringIn(mixing, "Mixing");
  showStirring();
}

void SlimeKitchen::MixingDone() {
  SoundManager::PlaySfx("YeahKids");
  // The share may still be below 1 here, so the slime is made fully opaque. FollowStirring cannot
  // undo this, since it tests station_ before each write and the name changes just below.
  if (bowlSlime)
    if (auto* sprite = bowlSlime->getComponent<SpriteRenderer>()) sprite->color.a = 1;
  bringIn(molds, "Molds");
  bringIn(serving, nullptr, servingAside);
}

void SlimeKitchen::MoldsDone() {
  sendAway(bowl);
  sendAway(molds);
  // Without a prop station there is nobody to report the props done, so the chain goes straight on
  // to decorating.
  if (!propsStation) {
    PropsDone();
    return;
  }
  bringIn(props, "Props");
  propsStation->Begin();
}

void SlimeKitchen::PropsDone() {
  // A repeated message would start the hint hand's endless tween again from wherever the hand had
  // got to.
  if (decorating_) return;
  decorating_ = true;
  if (propsStation) sendAway(props);
  if (serving) {
    Tween::moveLocalTo(*serving, servingCentre, 1).ease(Ease::InOutSine);
    Tween::scaleTo(*serving, servingCentreScale, 1).ease(Ease::InOutSine);
  }
  bringIn(decorating, "Decorating");
  if (creamPainter) creamPainter->setEnabled(true);
  if (hintHand) {
    const Vec3 at = hintHand->transform().localPosition();
    Tween::moveLocalTo(*hintHand, at + Vec3{2.2f, 0.8f, 0}, 1.2f).ease(Ease::InOutSine).loops(kLoopForever, LoopMode::Yoyo);
  }
}

void SlimeKitchen::CreamDone() {
  // Every checkpoint past the threshold says so again; the treat is served once.
  if (creamDone_) return;
  // Also read by creamUp: the release that follows the last stroke must not bring the hint hand
  // back.
  creamDone_ = true;
  SoundManager::PlaySfx("YeahKids");
  if (hintHand) hintHand->setActive(false);
  if (pipingBag) pipingBag->setActive(false);
  if (creamDrag) creamDrag->setEnabled(false);
  if (creamPainter) creamPainter->setEnabled(false);
  if (checkpoints) checkpoints->setActive(false);
  if (eater) eater->setEnabled(true);
  bringIn(eating, "Eating");
  if (finish) finish->setActive(true);
}

void SlimeKitchen::dump(nlohmann::json& out) const {
  out["station"] = station_;
  out["slimeShare"] = slimeShare();
}

// Each tool gives up to half, and a missing animator counts as 0. The clamp is needed because a
// looping state's normalizedTime runs past 1: mixer 1.4 and spoon 0.5 give 0.5 + 0.25 = 0.75.
float SlimeKitchen::slimeShare() const {
  auto share = [](const Ref<Animator>& anim) {
    return anim ? std::clamp(anim->currentState().normalizedTime, 0.0f, 1.0f) : 0.0f;
  };
  return 0.5f * share(mixerStir) + 0.5f * share(spoonStir);
}

void SlimeKitchen::showStirring() {
  // The slime shows through the batter as far as the stirring has gone; checked every frame the
  // mixing station is in, so it also follows a tool stirred without a drag event of its own.
  startRoutine(FollowStirring());
}

Routine SlimeKitchen::FollowStirring() {
  while (station_ == "Mixing") {
    if (bowlSlime)
      if (auto* sprite = bowlSlime->getComponent<SpriteRenderer>()) sprite->color.a = slimeShare();
    co_await nextFrame();
  }
}

void SlimeKitchen::creamDown() {
  if (hintHand) hintHand->setActive(false);
  if (pipingBag) {
    pipingBag->setActive(true);
    // Puts the bag under the finger at once, or it would show at its old place until the first
    // move.
    creamMove();
  }
}

void SlimeKitchen::creamMove() {
  if (pipingBag && creamDrag) follow(*pipingBag, creamDrag->pointerPoint());
}

void SlimeKitchen::creamUp() {
  if (hintHand && !creamDone_) hintHand->setActive(true);
}

void SlimeKitchen::follow(GameObject& object, Vec3 at) {
  // Only x and y follow the pointer; the object keeps its own z and so its depth in the scene.
  object.transform().setPosition(Vec3{at.x, at.y, object.transform().position().z});
}

void SlimeKitchen::tintSlime() {
  const MaterialRef colour = chosenMaterial(slimeColours, "slimeColours of \"" + gameObject().name() + "\"");
  if (!colour) return;
  for (const Ref<GameObject>& part : slimeParts) {
    if (!part) continue;
    // The colour is replaced but the alpha kept, so a part that is still transparent stays hidden
    // until its station fades it in.
    if (auto* sprite = part->getComponent<SpriteRenderer>()) sprite->color = colour->color.withAlpha(sprite->color.a);
    if (auto* drops = part->getComponent<ParticleSystem>())
      drops->startColor = colour->color.withAlpha(drops->startColor.a);
  }
}

REGISTER_TYPE(SlimeKitchen);
