/*
 * Reads a controller from JSON, checks it, and answers the questions an animator asks of it while
 * playing. Names are resolved to indexes or clip pointers during reading, so a wrong name is
 * reported with its place in the data and playback needs no such checks. The steps depend on each
 * other: transitions need the states, and their conditions need the parameters. The field codec at
 * the end lets scene data hold a controller by name.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AssetJson.h"
#include "platform/scene/SceneLoader.h"

namespace platform {

namespace {

using nlohmann::json;

// In the order of ParameterType: readParameters() turns a position here into the enum and
// parameterTypeName() goes back, so "trigger" at 1 must match Trigger. A new type needs its name
// at the same position.
const std::vector<std::string> kTypeNames = {"bool", "trigger", "int", "float"};

struct Comparison {
  const char* key;
  ConditionTest test;
};
// The keys an int or float condition can use, each with its test.
const Comparison kComparisons[] = {{"greater", ConditionTest::Greater},
                                   {"less", ConditionTest::Less},
                                   {"equals", ConditionTest::Equals},
                                   {"notEquals", ConditionTest::NotEquals}};

}  // namespace

const char* parameterTypeName(ParameterType type) { return kTypeNames[static_cast<size_t>(type)].c_str(); }

// Parameters of every type arrive as floats, with 0 as false. Equals and NotEquals compare
// exactly, which suits ints better than computed floats.
bool AnimatorCondition::holds(float v) const {
  switch (test) {
    case ConditionTest::IsTrue: case ConditionTest::Triggered: return v != 0;
    case ConditionTest::IsFalse: return v == 0;
    case ConditionTest::Greater: return v > threshold;
    case ConditionTest::Less: return v < threshold;
    case ConditionTest::Equals: return v == threshold;
    case ConditionTest::NotEquals: return v != threshold;
  }
  return false;
}

// An empty state has length 0, which the animator takes as no exit time to wait for.
float AnimatorState::clipLength() const { return clip ? clip->length() : 0; }

// Also used while reading, when it sees only the states added so far; that is how readStates()
// finds duplicates.
int AnimatorController::stateIndex(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

void AnimatorController::readParameters(const json& j, const AssetJson& in, const std::string& pointer) {
  const json& list = in.list(j, "parameters", pointer);
  for (size_t i = 0; i < list.size(); ++i) {
    // The place reported in errors, such as "/controller/parameters/0" for the first parameter of
    // an asset file.
    std::string p = pointer + "/parameters/" + std::to_string(i);
    in.expectKeys(list[i], {"name", "type", "default"}, p);
    AnimatorParameter param;
    param.name = in.text(list[i], "name", p);
    std::string type = in.text(list[i], "type", p);
    auto t = std::find(kTypeNames.begin(), kTypeNames.end(), type);
    if (t == kTypeNames.end()) in.fail(p + "/type", "unknown parameter type \"" + type + "\" (bool, trigger, int or float)");
    param.type = static_cast<ParameterType>(t - kTypeNames.begin());
    if (auto d = list[i].find("default"); d != list[i].end()) {
      // An int takes only whole JSON numbers, so 2 fits and 2.0 does not. Bools and triggers take
      // true or false, and a trigger with default true starts out set.
      bool fits = param.type == ParameterType::Float ? d->is_number()
                  : param.type == ParameterType::Int ? d->is_number_integer()
                                                      : d->is_boolean();
      if (!fits) in.fail(p + "/default", std::string("expected a default fitting a ") + parameterTypeName(param.type));
      param.defaultValue = d->is_boolean() ? (d->get<bool>() ? 1.0f : 0.0f) : d->get<float>();
    }
    // Checked before the parameter is added, or it would find itself.
    if (parameterIndex(param.name) >= 0) in.fail(p + "/name", "duplicate parameter \"" + param.name + "\"");
    parameters_.push_back(std::move(param));
  }
}

void AnimatorController::readStates(const json& j, const AssetJson& in, const std::string& pointer) {
  const json& list = in.list(j, "states", pointer);
  if (list.empty()) in.fail(pointer + "/states", "a controller needs at least one state");
  for (size_t i = 0; i < list.size(); ++i) {
    std::string p = pointer + "/states/" + std::to_string(i);
    in.expectKeys(list[i], {"name", "clip", "speed", "loop"}, p);
    AnimatorState s;
    s.name = in.text(list[i], "name", p);
    // readTransitions() reads "*" as any state, so a state of that name could not be told apart.
    if (s.name == "*") in.fail(p + "/name", "\"*\" stands for any state and cannot name one");
    if (stateIndex(s.name) >= 0) in.fail(p + "/name", "duplicate state \"" + s.name + "\"");
    // A missing clip and a null one both make an empty state.
    if (list[i].contains("clip") && !list[i]["clip"].is_null()) {
      std::string clip = in.text(list[i], "clip", p);
      try {
        // Loads the clip if it is not yet known. The state keeps a plain pointer; the library owns
        // the clip. A failure is passed on with this state's place added.
        s.clip = &AnimationLibrary::clip(clip);
      } catch (const LoadError& e) {
        in.fail(p + "/clip", e.what());
      }
      // Keeps each clip once, so an animator makes one binding for it however many states play it.
      if (std::find(clips_.begin(), clips_.end(), s.clip) == clips_.end()) clips_.push_back(s.clip);
    }
    s.speed = in.number(list[i], "speed", 1, p);
    if (s.speed < 0) in.fail(p + "/speed", "expected a speed of 0 or more");
    // The clip's own flag is only the default; an empty state defaults to false.
    s.loop = in.flag(list[i], "loop", s.clip && s.clip->loop(), p);
    states_.push_back(std::move(s));
  }
  // Looked up after all states are read, so it may name any of them. Without the key the index
  // stays 0, the first state in the list.
  if (j.contains("defaultState")) {
    std::string name = in.text(j, "defaultState", pointer);
    defaultState_ = stateIndex(name);
    if (defaultState_ < 0) in.fail(pointer + "/defaultState", "no state named \"" + name + "\"");
  }
}

// The parameter's type decides which keys are accepted. The key counts include "param" itself, so
// a trigger condition has one key and the others have two.
AnimatorCondition AnimatorController::readCondition(const json& j, const AssetJson& in, const std::string& p) const {
  in.expectKeys(j, {"param", "is", "greater", "less", "equals", "notEquals"}, p);
  std::string name = in.text(j, "param", p);
  int index = parameterIndex(name);
  if (index < 0) in.fail(p + "/param", "no parameter named \"" + name + "\"");
  AnimatorCondition c;
  c.parameter = index;
  ParameterType type = parameters_[static_cast<size_t>(index)].type;
  if (type == ParameterType::Trigger) {
    if (j.size() != 1) in.fail(p, "a trigger condition takes nothing but \"param\"");
    c.test = ConditionTest::Triggered;
    return c;
  }
  if (type == ParameterType::Bool) {
    if (j.size() != 2 || !j.contains("is")) in.fail(p, "a bool condition takes \"param\" and \"is\"");
    c.test = in.flag(j, "is", true, p) ? ConditionTest::IsTrue : ConditionTest::IsFalse;
    return c;
  }
  for (const Comparison& cmp : kComparisons)
    if (j.contains(cmp.key) && j.size() == 2) {
      c.test = cmp.test;
      c.threshold = in.number(j, cmp.key, 0, p);
      return c;
    }
  // Nothing is returned after this, so fail() must not come back.
  in.fail(p, std::string("a ") + parameterTypeName(type) + " condition takes \"param\" and one of greater, less, " +
                 "equals or notEquals");
}

// Reads the transitions into two lists, so that any-state ones can go first while each group keeps
// its file order.
void AnimatorController::readTransitions(const json& j, const AssetJson& in, const std::string& pointer) {
  const json& list = in.list(j, "transitions", pointer);
  std::vector<AnimatorTransition> any, own;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string p = pointer + "/transitions/" + std::to_string(i);
    in.expectKeys(list[i], {"from", "to", "conditions", "exitTime"}, p);
    AnimatorTransition t;
    std::string from = in.text(list[i], "from", p), to = in.text(list[i], "to", p);
    t.from = from == "*" ? AnimatorTransition::kAnyState : stateIndex(from);
    // stateIndex() gives -1 for an unknown name, the same value as kAnyState, so the text has to
    // be checked too; otherwise a misspelt state would count as any state.
    if (from != "*" && t.from < 0) in.fail(p + "/from", "no state named \"" + from + "\"");
    t.to = stateIndex(to);
    if (t.to < 0) in.fail(p + "/to", "no state named \"" + to + "\"");
    const json& conditions = in.list(list[i], "conditions", p);
    for (size_t k = 0; k < conditions.size(); ++k)
      t.conditions.push_back(readCondition(conditions[k], in, p + "/conditions/" + std::to_string(k)));
    // Kept apart from the value, since an exit time of 0 is not the same as having none.
    t.hasExitTime = list[i].contains("exitTime");
    t.exitTime = in.number(list[i], "exitTime", 0, p);
    // With neither, the transition would be allowed as soon as its state was entered.
    if (t.conditions.empty() && !t.hasExitTime) in.fail(p, "a transition needs conditions or an exit time");
    (t.from == AnimatorTransition::kAnyState ? any : own).push_back(std::move(t));
  }
  // The animator takes the first match, so this order is a priority: a file listing Idle to Mix,
  // then * to Spray, is stored with * to Spray first.
  transitions_ = std::move(any);
  transitions_.insert(transitions_.end(), own.begin(), own.end());
}

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const std::string& name, const json& j,
                                                                 const AssetJson& in, const std::string& pointer) {
  in.expectKeys(j, {"parameters", "states", "defaultState", "transitions"}, pointer);
  auto c = std::make_shared<AnimatorController>();
  c->name_ = name;
  // Keep this order: conditions look up parameters, and transitions look up states.
  c->readParameters(j, in, pointer);
  c->readStates(j, in, pointer);
  c->readTransitions(j, in, pointer);
  return c;
}

// Null means no controller. A name is loaded at once, and a load error becomes a field error with
// the same text. The reference does not own the controller; the library keeps it.
void FieldCodec<AnimatorControllerRef>::read(const json& j, AnimatorControllerRef& v, FieldReader&) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) throw FieldError("expected a controller name or null");
  try {
    v.controller = &AnimationLibrary::controller(j.get<std::string>());
  } catch (const LoadError& e) {
    throw FieldError(e.what());
  }
}

// Writes the name the controller was read under, which read() can look up again.
json FieldCodec<AnimatorControllerRef>::write(const AnimatorControllerRef& v, FieldWriter&) {
  return v.controller ? json(v.controller->name()) : json(nullptr);
}

}  // namespace platform
