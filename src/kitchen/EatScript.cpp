/*
 * Turns each press into a bite: the pointer's world point is checked against a fixed rectangle,
 * then a copy of the scene's mask piece is placed there under a common parent. The parent is
 * created in start, and its child count is what dump reports as the number of bites.
 */
#include "kitchen/EatScript.h"

#include "audio/SoundManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/time/Random.h"

using namespace platform;

void EatScript::describe(TypeBuilder<EatScript>& t) { t.inherit<KitchenDrag>(); }

void EatScript::start() { MaskSet = Ref<GameObject>(&World::current().createObject("MaskSet2")); }

void EatScript::onPointerDown() {
  const Vec3 w = pointerWorld();
  offset = w;
  BiteAt(w);
  ActionDownEvent.raise();
}

void EatScript::dump(nlohmann::json& out) const {
  out["bites"] = MaskSet ? MaskSet->transform().childCount() : 0;
}

void EatScript::BiteAt(Vec3 w) {
  if (!(-5 < w.x && w.x < 5 && -6 < w.y && w.y < 4)) return;
  SoundManager::PlaySfx("Eat");
  // The search includes inactive objects because the piece may be kept hidden as a pattern; the
  // copy is switched on below.
  GameObject* mark = World::current().findIncludingInactive("EatMask");
  if (!mark) {
    Log::warning("EatScript: no object \"EatMask\" to bite with");
    return;
  }
  const Quat angle = Quat::euler(0, 0, Random::range(0.0f, 360.0f));
  if (GameObject* copy = Resources::clone(*mark, Placement::at(Vec3{w.x, w.y, 0}, angle))) {
    copy->setActive(true);
    // Keeping the world pose leaves the mark under the finger whatever the parent's own transform
    // is.
    if (MaskSet) copy->transform().setParent(&MaskSet->transform(), true);
  }
}

REGISTER_TYPE(EatScript);
