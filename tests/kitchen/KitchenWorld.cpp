/*
 * Builds what the kitchen tests share on top of SlimeWorld: items, a message receiver, a stirring
 * animator and pointer drags. The constructor defines the clips and then the controller that names
 * them, so stirAnimator can look the controller up later. A frame runs after each step of a drag,
 * so behaviours see every position in turn.
 */
#include "KitchenWorld.h"

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationLibrary.h"
#include "platform/graphics/SpriteRenderer.h"

using namespace platform;

void KitchenProbe::describe(TypeBuilder<KitchenProbe>& t) { t.op("Done", &KitchenProbe::Done).op("Next", &KitchenProbe::Next); }
REGISTER_TYPE(KitchenProbe);

// The handlers capture this, so the counter must stay alive while the events can be raised.
// Listening to several objects adds them all into the same three numbers.
void TripleCount::listen(DragEvents& events) {
  events.ActionDownEvent.add(HandlerKey::of(this, &TripleCount::listen), [this] { ++down; });
  events.ActionMoveEvent.add(HandlerKey::of(this, &TripleCount::listen), [this] { ++move; });
  events.ActionUpEvent.add(HandlerKey::of(this, &TripleCount::listen), [this] { ++up; });
}

KitchenWorld::KitchenWorld() {
  AnimationLibrary::define("KitchenTestStir", nlohmann::json::parse(R"({"clip": {"length": 1, "loop": true,
      "curves": [{"path": "", "property": "rotation.z", "keys": [[0, 0], [0.5, 20], [1, 0]]}]}})"));
  AnimationLibrary::define("KitchenTestIdle", nlohmann::json::parse(R"({"clip": {"length": 1, "loop": true,
      "curves": [{"path": "", "property": "rotation.z", "keys": [[0, 0], [1, 0]]}]}})"));
  AnimationLibrary::define("KitchenTestStirrer", nlohmann::json::parse(R"({"controller": {
      "parameters": [{"name": "Stir", "type": "bool"}],
      "states": [{"name": "Stir", "clip": "KitchenTestStir"}, {"name": "Idle", "clip": "KitchenTestIdle"}],
      "defaultState": "Stir",
      "transitions": []}})"));
}

KitchenWorld::~KitchenWorld() = default;

GameObject& KitchenWorld::item(const std::string& name, Vec3 at, Vec3 size) {
  GameObject& o = box(name, at, size);
  o.addComponent<SpriteRenderer>();
  return o;
}

KitchenProbe& KitchenWorld::probe() { return *world().createObject("Receiver").addComponent<KitchenProbe>(); }

Animator& KitchenWorld::stirAnimator(GameObject& object) {
  Animator& a = *object.addComponent<Animator>();
  a.setController(&AnimationLibrary::controller("KitchenTestStirrer"));
  // Speed 0 holds the default Stir state still until something raises it.
  a.setSpeed(0);
  return a;
}

// Runs one frame for the press, one for each step and one for the release. From x = 4 to 0 in four
// steps the finger visits 3, 2, 1 and 0.
void KitchenWorld::dragTo(Vec3 from, Vec3 to, int steps, bool let_go) {
  pressAt(from);
  frame();
  for (int i = 1; i <= steps; ++i) {
    moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    frame();
  }
  if (let_go) {
    release();
    frame();
  }
}
