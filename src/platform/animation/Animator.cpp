/*
 * Plays a controller's states on one object. advance() drives each step: it binds the controller
 * if it changed, moves the state's time on, shows the pose, fires the clip events passed, and then
 * takes at most one transition. Setters only store parameter values, which the next transition
 * check reads. Every way into a state goes through enter(), which marks the entry as not yet shown
 * and changes the serial by which the event code notices a switch.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace platform {

// Only the settings are fields; state, time and parameter values are rebuilt by bind() and
// reset().
void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller_)
      .field("speed", &Animator::speed_)
      .field("keepStateOnDisable", &Animator::keepStateOnDisable_);
}

// --- set-up ----------------------------------------------------------------------------------

void Animator::setController(const AnimatorController* controller) {
  controller_.controller = controller;
  bind();
}

// Does nothing while the controller is the same, so callers can run it before every use. A new one
// rebuilds the bindings and starts in its default state; null leaves no state at all.
void Animator::bind() {
  if (bound_ == controller_.controller) return;
  bound_ = controller_.controller;
  bindings_.clear();
  stateBinding_.clear();
  state_ = -1;
  if (!bound_) return;
  const auto& clips = bound_->clips();
  bindings_.reserve(clips.size());
  for (const AnimationClip* clip : clips) bindings_.emplace_back(*clip, gameObject());
  for (const AnimatorState& s : bound_->states()) {
    auto it = std::find(clips.begin(), clips.end(), s.clip);
    // Bindings follow the order of clips(), so a clip's position there is also its binding's
    // index; states that share a clip share a binding.
    stateBinding_.push_back(s.clip ? static_cast<int>(it - clips.begin()) : -1);
  }
  reset();
}

void Animator::reset() {
  if (!bound_) return;
  parameters_.clear();
  for (const AnimatorParameter& p : bound_->parameters()) parameters_.push_back(p.defaultValue);
  enter(bound_->defaultState(), 0);
}

// Noted before bind() makes the two equal. A fresh bind has already reset everything, so only a
// restart with the same controller needs reset() here.
void Animator::started() {
  bool fresh = bound_ != controller_.controller;
  bind();
  if (!fresh && !keepStateOnDisable_) reset();
}

// Compares whole texts, so the same mistake made each frame logs one line, while a different name
// or value logs its own.
void Animator::warnOnce(const std::string& text) const {
  if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
  warned_.push_back(text);
  Log::warning("Animator on \"" + gameObject().name() + "\": " + text);
}

// --- states ----------------------------------------------------------------------------------

const AnimatorState* Animator::state() const {
  return bound_ && state_ >= 0 ? &bound_->states()[static_cast<size_t>(state_)] : nullptr;
}

// Needs a bound controller and a valid index. With a 2 s clip, a normalizedTime of 0.5 starts at 1
// s; an empty state starts at 0. The pose is not shown here but by showEntry().
void Animator::enter(int index, float normalizedTime) {
  state_ = index;
  const AnimatorState& s = *state();
  stateTime_ = static_cast<double>(normalizedTime) * s.clipLength();
  entryShown_ = false;
  ++stateSerial_;
  playing_ = {s.clip, 1};
}

// Playing the current state's name restarts it.
void Animator::play(const std::string& name, float normalizedTime) {
  bind();
  if (!bound_) {
    warnOnce("cannot play \"" + name + "\" without a controller");
    return;
  }
  int index = bound_->stateIndex(name);
  if (index < 0) {
    warnOnce("no state named \"" + name + "\" in \"" + bound_->name() + "\"");
    return;
  }
  enter(index, normalizedTime);
}

AnimatorStateInfo Animator::currentState() const {
  const AnimatorState* s = state();
  if (!s) return {};
  float length = s->clipLength();
  // Not wrapped for loops: 3 s into a 2 s clip gives 1.5. In the next line, a 3 s clip at state
  // speed 1.5 has a length of 2 s, and speed 0 reports the plain clip length to avoid dividing by
  // zero.
  float normalized = length > 0 ? static_cast<float>(stateTime_ / length) : 0;
  return {s->name, s->speed != 0 ? length / std::fabs(s->speed) : length, normalized, s->loop};
}

std::span<const AnimatorClipInfo> Animator::currentClips() const {
  if (!state() || !playing_.clip) return {};
  // The span points at a member, so its content changes with the next state entered.
  return {&playing_, 1};
}

void Animator::setSpeed(float speed) {
  if (speed < 0) warnOnce("speed " + std::to_string(speed) + " taken as 0");
  speed_ = std::max(0.0f, speed);
}

// --- parameters ------------------------------------------------------------------------------

int Animator::parameter(const std::string& name, ParameterType type) const {
  const_cast<Animator*>(this)->bind();
  if (!bound_) {
    warnOnce("no controller, so no parameter \"" + name + "\"");
    return -1;
  }
  int index = bound_->parameterIndex(name);
  if (index < 0) {
    warnOnce("no parameter named \"" + name + "\" in \"" + bound_->name() + "\"");
    return -1;
  }
  ParameterType actual = bound_->parameters()[static_cast<size_t>(index)].type;
  if (actual != type) {
    warnOnce("parameter \"" + name + "\" is a " + parameterTypeName(actual) + ", not a " + parameterTypeName(type));
    return -1;
  }
  return index;
}

// Asks without a warning and ignores the type.
bool Animator::hasParameter(const std::string& name) const {
  const_cast<Animator*>(this)->bind();
  return bound_ && bound_->parameterIndex(name) >= 0;
}

void Animator::setBool(const std::string& name, bool value) {
  int i = parameter(name, ParameterType::Bool);
  if (i >= 0) parameters_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::getBool(const std::string& name) const {
  int i = parameter(name, ParameterType::Bool);
  return i >= 0 && parameters_[static_cast<size_t>(i)] != 0;
}
void Animator::setTrigger(const std::string& name) {
  int i = parameter(name, ParameterType::Trigger);
  if (i >= 0) parameters_[static_cast<size_t>(i)] = 1;
}
void Animator::resetTrigger(const std::string& name) {
  int i = parameter(name, ParameterType::Trigger);
  if (i >= 0) parameters_[static_cast<size_t>(i)] = 0;
}
void Animator::setInteger(const std::string& name, int value) {
  int i = parameter(name, ParameterType::Int);
  if (i >= 0) parameters_[static_cast<size_t>(i)] = static_cast<float>(value);
}
int Animator::getInteger(const std::string& name) const {
  int i = parameter(name, ParameterType::Int);
  return i >= 0 ? static_cast<int>(parameters_[static_cast<size_t>(i)]) : 0;
}
void Animator::setFloat(const std::string& name, float value) {
  int i = parameter(name, ParameterType::Float);
  if (i >= 0) parameters_[static_cast<size_t>(i)] = value;
}
float Animator::getFloat(const std::string& name) const {
  int i = parameter(name, ParameterType::Float);
  return i >= 0 ? parameters_[static_cast<size_t>(i)] : 0;
}

// --- the frame -------------------------------------------------------------------------------

bool Animator::fireEvents(double from, double to, bool includeFrom) {
  const AnimatorState* s = state();
  if (!s->clip) return true;
  unsigned serial = stateSerial_;
  bool carryOn = true;
  s->clip->forEachEventPassed(from, to, includeFrom, s->loop, [&](const AnimationEvent& e) {
    gameObject().sendMessage(e.op, e.arg);
    carryOn = serial == stateSerial_ && isActiveAndEnabled();
    return carryOn;
  });
  return carryOn;
}

void Animator::showPose() {
  // An empty state has no binding and leaves the object as it is.
  if (int b = stateBinding_[static_cast<size_t>(state_)]; b >= 0)
    bindings_[static_cast<size_t>(b)].sample(state()->clip->clipTime(stateTime_, state()->loop));
}

void Animator::showEntry() {
  // Set before the events fire: a handler that plays a state clears it again through enter(), and
  // setting it later would lose that entry.
  entryShown_ = true;
  showPose();
  // An empty range with its start included fires just the events at the entry time. Later steps
  // leave their start out, so these do not fire twice.
  fireEvents(stateTime_, stateTime_, true);
}

bool Animator::transitionAllowed(const AnimatorTransition& t) const {
  if (t.from != AnimatorTransition::kAnyState && t.from != state_) return false;
  bool usesTrigger = false;
  for (const AnimatorCondition& c : t.conditions) {
    if (!c.holds(parameters_[static_cast<size_t>(c.parameter)])) return false;
    usesTrigger = usesTrigger || c.test == ConditionTest::Triggered;
  }
  // From any state into the state it is in only on a trigger, or a held bool would restart it each frame.
  if (t.from == AnimatorTransition::kAnyState && t.to == state_ && !usesTrigger) return false;
  // The exit time counts in passes of the clip: 0.5 on a 2 s clip is reached at 1 s of state time.
  // State time never wraps, so a looping state stays past it. Without a clip length there is
  // nothing to wait for.
  if (!t.hasExitTime) return true;
  const AnimatorState& s = *state();
  return s.clipLength() <= 0 || stateTime_ + timeSlack(t.exitTime * s.clipLength()) >= t.exitTime * s.clipLength();
}

// The first allowed transition in the controller's order wins. Only its own triggers are used up;
// others stay set until a transition takes them or resetTrigger() clears them.
bool Animator::takeTransition() {
  for (const AnimatorTransition& t : bound_->transitions()) {
    if (!transitionAllowed(t)) continue;
    for (const AnimatorCondition& c : t.conditions)
      if (c.test == ConditionTest::Triggered) parameters_[static_cast<size_t>(c.parameter)] = 0;
    enter(t.to, 0);
    return true;
  }
  return false;
}

void Animator::advance(double dt) {
  bind();
  if (!state()) return;
  unsigned serial = stateSerial_;
  if (!entryShown_) {
    // A state's first step shows its entry pose and adds no time, so dt is not used here.
    showEntry();
  } else {
    double from = stateTime_;
    // With dt 0.1, animator speed 2 and state speed 1.5, the state moves on by 0.3 s. At speed 0
    // the time stands still, but transitions are still checked below.
    stateTime_ += dt * speed_ * state()->speed;
    showPose();
    fireEvents(from, stateTime_, false);
  }
  if (serial != stateSerial_ || !isActiveAndEnabled()) return;  // an event played a state or stopped it
  // The new state's entry is shown in this same step; any transition out of it waits for the next
  // one.
  if (takeTransition()) showEntry();
}

void Animator::dump(nlohmann::json& out) const {
  AnimatorStateInfo s = currentState();
  out["animator"] = {{"state", std::string(s.name)}, {"normalizedTime", s.normalizedTime}, {"speed", speed_}};
}

REGISTER_TYPE(Animator);

}  // namespace platform
