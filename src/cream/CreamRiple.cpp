/*
 * Takes one blob from full to flat while a press lasts, then retires it. start gathers the meshes
 * and poses them at value 100; update lowers value and showPress writes it to the meshes; once no
 * step is left, Unload moves the pieces and the tool away and destroys the object. ispress can
 * also be set from outside, as CreateCream does, so a blob made during a press need not see the
 * button go down itself.
 */
#include "cream/CreamRiple.h"

#include "cream/CreamColour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

SkinnedMeshRenderer* firstSkinIn(const Transform* holder) {
  return holder ? holder->gameObject().getComponentInChildren<SkinnedMeshRenderer>(true) : nullptr;
}

}  // namespace

void CreamRiple::describe(TypeBuilder<CreamRiple>& t) {
  t.field("slimeMat", &CreamRiple::slimeMat)
      .field("cream", &CreamRiple::cream)
      .field("riple", &CreamRiple::riple)
      .field("ispress", &CreamRiple::ispress)
      .field("isCompletePress", &CreamRiple::isCompletePress)
      .field("value", &CreamRiple::value)
      .op("PressChange", &CreamRiple::PressChange)
      .routine("Unload", &CreamRiple::Unload);
}

// Builds one entry per direct child of cream, then one for the ripple. Entries may be null and
// keep their place, so users of the list test each one. With three pieces the list has four
// entries, and index 3 gets the ring tone.
void CreamRiple::collectMeshes() {
  creamMeshRendere.clear();
  GameObject* pieces = cream.get();
  GameObject* ring = riple.get();
  const int count = pieces ? pieces->transform().childCount() : 0;
  for (int k = 0; k < count; ++k) creamMeshRendere.emplace_back(firstSkinIn(pieces->transform().child(k)));
  // Added even when there is no ripple: the colouring below takes the last entry to be the ring.
  creamMeshRendere.emplace_back(ring ? firstSkinIn(ring->transform().child(0)) : nullptr);
  const MaterialRef colour = creamColour(*this, slimeMat);
  if (!colour) return;
  const MaterialRef dollop = creamTone(colour), pressedRing = creamRingTone(colour);
  for (size_t k = 0; k < creamMeshRendere.size(); ++k)
    if (SkinnedMeshRenderer* m = creamMeshRendere[k].get())
      m->setSharedMaterial(k + 1 == creamMeshRendere.size() ? pressedRing : dollop);
}

void CreamRiple::start() {
  collectMeshes();
  // CreateCream hangs the blob under its tool, so the parent is the tool that Unload lifts.
  Transform* parent = transform().parent();
  Stainer = parent ? &parent->gameObject() : nullptr;
  if (GameObject* pieces = cream.get()) pieces->setActive(true);
  if (GameObject* ring = riple.get()) ring->setActive(true);
  value = 100;
  showPress();  // a new blob stands full, its ripple gathered, before the first press
}

void CreamRiple::showPress() {
  for (auto& mesh : creamMeshRendere)
    if (SkinnedMeshRenderer* m = mesh.get()) m->setBlendShapeWeight(0, static_cast<float>(value));
}

// The press is counted in frames: from 100, fifty steps of 2 reach 0 and the next pressed frame
// completes it. Letting go keeps value, so a later press carries on from there.
void CreamRiple::update() {
  if (Input::getMouseButtonDown(0)) ispress = true;
  if (Input::getMouseButtonUp(0)) {
    ispress = false;
    return;
  }
  if (!ispress || isCompletePress) return;
  if (value < kPressStep) {
    // Set before the routine starts, so later frames return early and Unload is started once.
    isCompletePress = true;
    startRoutine("Unload");
    return;
  }
  value -= kPressStep;
  showPress();
}

Routine CreamRiple::Unload() {
  co_await seconds(0.01f);
  if (GameObject* pieces = cream.get())
    if (Transform* holder = pieces->transform().parent()) Tween::moveLocalAxisTo(holder->gameObject(), Axis::Y, -3, 2);
  if (GameObject* tool = Stainer.get()) Tween::moveLocalAxisTo(*tool, Axis::Y, 4, 0.25f).ease(Ease::InFlash);
  co_await seconds(0.01f);
  // The delay matches the 2 seconds of the sinking tween; a shorter one would cut the motion off.
  // Until the blob goes it remains the tool's child, and CreateCream places no other by tap.
  World::current().destroy(gameObject(), 2);
}

void CreamRiple::dump(nlohmann::json& out) const {
  out["value"] = value;
  out["ispress"] = ispress;
  out["isCompletePress"] = isCompletePress;
}

REGISTER_TYPE(CreamRiple);
