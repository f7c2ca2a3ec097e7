/*
 * Plays a short timed script over the tween scene and logs what can be observed at each point.
 * Start launches the pulse and queues four delayed calls by name; the calls drive the animator on
 * this object and the "hop" tween on the mover. Arrived, Landed and Stroke are registered as
 * operations so that they can be called by name, and they only log.
 */
#include "DemoTweenDirector.h"

#include <cstdio>

#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"

using namespace platform;

namespace {

std::string describeVec(Vec3 v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

}  // namespace

void DemoTweenDirector::describe(TypeBuilder<DemoTweenDirector>& t) {
  t.field("mover", &DemoTweenDirector::mover)
      .field("pulse", &DemoTweenDirector::pulse)
      .field("swing", &DemoTweenDirector::swing)
      .op("Arrived", &DemoTweenDirector::Arrived)
      .op("Landed", &DemoTweenDirector::Landed)
      .op("Stroke", &DemoTweenDirector::Stroke)
      .op("StartStirring", &DemoTweenDirector::StartStirring)
      .op("Hop", &DemoTweenDirector::Hop)
      .op("Freeze", &DemoTweenDirector::Freeze)
      .op("Report", &DemoTweenDirector::Report);
}

void DemoTweenDirector::start() {
  if (GameObject* p = pulse.get()) {
    // A punch returns to the scale it began from, so the logged value should equal the starting
    // scale after three rounds of 0.6 s.
    Tween::punchScale(*p, {0.3f, 0.3f, 0}, 0.6f, 2, 1).loops(3).onComplete(*this, [p] {
      Log::info("pulse settled at scale " + describeVec(p->transform().localScale()));
    });
  }
  // The order matters: stirring must run before Freeze stops it, and Report comes half a second
  // after Freeze so that the two logged normalized times can be compared.
  invoke("StartStirring", 0.5f);
  invoke("Hop", 1.0f);
  invoke("Freeze", 2.0f);
  invoke("Report", 2.5f);
}

void DemoTweenDirector::Arrived() {
  if (GameObject* m = mover.get()) Log::info("mover arrived at " + describeVec(m->transform().localPosition()));
}

void DemoTweenDirector::Landed() {
  if (GameObject* m = mover.get()) Log::info("mover landed at " + describeVec(m->transform().localPosition()));
}

void DemoTweenDirector::Stroke() { Log::info("stroke " + std::to_string(++strokes_)); }

void DemoTweenDirector::StartStirring() {
  if (auto* a = getComponent<Animator>()) a->setBool("Stir", true);
}

void DemoTweenDirector::Hop() {
  if (GameObject* m = mover.get()) TweenAnimation::play(*m, "hop");
}

void DemoTweenDirector::Freeze() {
  auto* a = getComponent<Animator>();
  if (!a) return;
  // Speed 0 holds the clip where it is without leaving the state, so its normalized time can still
  // be read.
  a->setSpeed(0);
  Log::info("stirring frozen at normalized time " + std::to_string(a->currentState().normalizedTime));
}

void DemoTweenDirector::Report() {
  if (auto* a = getComponent<Animator>()) {
    AnimatorStateInfo s = a->currentState();
    Log::info("animator in " + std::string(s.name) + " at normalized time " + std::to_string(s.normalizedTime));
  }
  if (GameObject* s = swing.get())
    Log::info("button swung to " + std::to_string(deltaAngle(0, s->transform().eulerAngles().z)) + " degrees");
}

REGISTER_TYPE(DemoTweenDirector);
