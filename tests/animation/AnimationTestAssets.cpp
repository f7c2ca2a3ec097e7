/*
 * Supplies the clips, the controller and the event probe that animator tests share. The controller
 * names the clips, and clip events call Stroke and Mark on the probe by name, which is why
 * describe registers both. The probe can answer a stroke by playing another state, so a test can
 * change state in the middle of event delivery.
 */
#include "AnimationTestAssets.h"

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

using namespace platform;

void AnimationEventProbe::describe(TypeBuilder<AnimationEventProbe>& t) {
  t.op("Stroke", &AnimationEventProbe::Stroke).op("Mark", &AnimationEventProbe::Mark);
}

void AnimationEventProbe::Stroke() {
  ++strokes;
  lastStrokeAt = Time::time();
  if (!onStroke.empty())
    if (auto* a = gameObject().getComponent<Animator>()) a->play(onStroke);
}

void AnimationEventProbe::Mark(int value) {
  ++marks;
  lastMark = value;
}

REGISTER_TYPE(AnimationEventProbe);

void defineAnimationTestAssets() {
  // The flag lives for the whole test process, so only the first call defines the assets and later
  // ones reuse them.
  static bool defined = false;
  if (defined) return;
  defined = true;
  AnimationLibrary::define("TestIdle", nlohmann::json::parse(R"({"clip": {"length": 1, "loop": true,
      "curves": [{"property": "position.y", "keys": [[0, 0], [1, 0]]}]}})"));
  // A full turn per second, a stroke event half way through each turn.
  AnimationLibrary::define("TestStir", nlohmann::json::parse(R"({"clip": {"length": 1, "loop": true,
      "curves": [{"property": "rotation.z", "keys": [[0, 0], [1, 360]]}],
      "events": [{"time": 0.5, "op": "Stroke"}]}})"));
  AnimationLibrary::define("TestPoke", nlohmann::json::parse(R"({"clip": {"length": 0.5,
      "curves": [{"property": "scale", "keys": [[0, 1], [0.25, 2], [0.5, 1]]}],
      "events": [{"time": 0, "op": "Mark", "arg": 7}]}})"));
  // The "*" transitions can leave from any state. Full has no clip, and its transition needs Level
  // above 2, so 3 is the first value that enters it. Exit time 1 means one whole pass of TestPoke,
  // 0.5 s.
  AnimationLibrary::define("TestStirrer", nlohmann::json::parse(R"({"controller": {
      "parameters": [{"name": "Mix", "type": "bool"}, {"name": "Poke", "type": "trigger"},
                     {"name": "Level", "type": "int", "default": 0}],
      "states": [{"name": "Idle", "clip": "TestIdle"}, {"name": "Stir", "clip": "TestStir"},
                 {"name": "Poked", "clip": "TestPoke"}, {"name": "Full"}],
      "defaultState": "Idle",
      "transitions": [
        {"from": "Idle", "to": "Stir", "conditions": [{"param": "Mix", "is": true}]},
        {"from": "Stir", "to": "Idle", "conditions": [{"param": "Mix", "is": false}]},
        {"from": "*", "to": "Poked", "conditions": [{"param": "Poke"}]},
        {"from": "Poked", "to": "Idle", "exitTime": 1},
        {"from": "*", "to": "Full", "conditions": [{"param": "Level", "greater": 2}]}]}})"));
}
