#pragma once
// An animator controller: parameters, states that each play a clip, and the transitions between
// them. Written in assets/animations/NAME.json:
//
//   {"controller": {
//     "parameters": [{"name": "Mix", "type": "bool"}, {"name": "Spray1", "type": "trigger"},
//                    {"name": "Count", "type": "int", "default": 0}, {"name": "Heat", "type": "float"}],
//     "states": [{"name": "Idle", "clip": "HandIdle", "loop": true},
//                {"name": "Mix", "clip": "HandMix", "speed": 1.5}],
//     "defaultState": "Idle",
//     "transitions": [{"from": "Idle", "to": "Mix", "conditions": [{"param": "Mix", "is": true}]},
//                     {"from": "Mix", "to": "Idle", "exitTime": 1},
//                     {"from": "*", "to": "Spray", "conditions": [{"param": "Spray1"}]}]}}
//
// Conditions: {"param": bool, "is": true|false}, {"param": trigger}, {"param": int or float,
// "greater"|"less"|"equals"|"notEquals": number}. A transition fires when all its conditions hold
// and, with an exit time, once the state's normalized time has reached it; "from": "*" is any state
// (checked first). A state's "loop" defaults to its clip's.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"

namespace platform {

class AnimationClip;
class AssetJson;

enum class ParameterType { Bool, Trigger, Int, Float };

const char* parameterTypeName(ParameterType type);

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  float defaultValue = 0;  // bools and triggers 0 or 1; ints are whole numbers
};

enum class ConditionTest { IsTrue, IsFalse, Triggered, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
  int parameter = 0;
  ConditionTest test = ConditionTest::IsTrue;
  float threshold = 0;
  bool holds(float value) const;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;
};

struct AnimatorState {
  std::string name;
  const AnimationClip* clip = nullptr;  // none: an empty state that just waits
  float speed = 1;
  bool loop = false;
  float clipLength() const;
};

class AnimatorController {
 public:
  static std::shared_ptr<AnimatorController> fromJson(const std::string& name, const nlohmann::json& controller,
                                                      const AssetJson& in, const std::string& pointer);

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  // The distinct clips of the states, in the order the states first name them.
  const std::vector<const AnimationClip*>& clips() const { return clips_; }
  const AnimationClip* firstClip() const { return clips_.empty() ? nullptr : clips_.front(); }

  // -1 when there is none by that name.
  int stateIndex(const std::string& name) const;
  int parameterIndex(const std::string& name) const;

 private:
  void readParameters(const nlohmann::json& j, const AssetJson& in, const std::string& pointer);
  void readStates(const nlohmann::json& j, const AssetJson& in, const std::string& pointer);
  void readTransitions(const nlohmann::json& j, const AssetJson& in, const std::string& pointer);
  AnimatorCondition readCondition(const nlohmann::json& j, const AssetJson& in, const std::string& pointer) const;

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;  // any-state ones first, then in file order
  std::vector<const AnimationClip*> clips_;
  int defaultState_ = 0;
};

// A controller named in scene data; loaded (and checked) when the scene loads.
struct AnimatorControllerRef {
  const AnimatorController* controller = nullptr;
  explicit operator bool() const { return controller != nullptr; }
  const AnimatorController* operator->() const { return controller; }
};

template <>
struct FieldCodec<AnimatorControllerRef> {
  static void read(const nlohmann::json& j, AnimatorControllerRef& v, FieldReader&);
  static nlohmann::json write(const AnimatorControllerRef& v, FieldWriter&);
};

}  // namespace platform
