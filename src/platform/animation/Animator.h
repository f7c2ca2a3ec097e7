#pragma once
// An animator: plays the states of a controller on its object (one layer), switching between them
// by the controller's transitions as parameters change. Speed 0 freezes the current state's time
// (and so its progress); a state's normalized time keeps growing past 1 while it plays on.
//
//   {"type": "Animator", "controller": "MixingHand", "speed": 0}
//
// Unknown states or parameters at run time: one warning line each, and nothing happens. Disabling
// it and enabling it again starts over from the default state with the parameters' defaults,
// unless keepStateOnDisable.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatedComponent.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipBinding.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

struct AnimatorStateInfo {
  std::string_view name;    // empty when there is no state (no controller)
  float length = 0;         // seconds of one pass at animator speed 1 (clip length over state speed)
  float normalizedTime = 0; // passes played, 1.5 = one and a half
  bool loop = false;
  bool isName(std::string_view n) const { return !name.empty() && name == n; }
};

struct AnimatorClipInfo {
  const AnimationClip* clip = nullptr;
  float weight = 1;
};

class Animator : public AnimatedComponent {
 public:
  static void describe(TypeBuilder<Animator>& t);

  const AnimatorController* controller() const { return controller_.controller; }
  // Starts over in the new controller's default state.
  void setController(const AnimatorController* controller);

  // Enters the state at once, at the given share of its first pass.
  void play(const std::string& state, float normalizedTime = 0);

  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  void setInteger(const std::string& name, int value);
  int getInteger(const std::string& name) const;
  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name) const;
  bool hasParameter(const std::string& name) const;

  float speed() const { return speed_; }
  // Negative speeds are taken as 0: states play forwards or not at all.
  void setSpeed(float speed);

  AnimatorStateInfo currentState() const;
  // The clips playing now (none for an empty state or without a controller).
  std::span<const AnimatorClipInfo> currentClips() const;

  void advance(double dt) override;
  void dump(nlohmann::json& out) const override;

 protected:
  void started() override;

 private:
  const AnimatorState* state() const;
  void bind();
  void reset();
  void enter(int state, float normalizedTime);
  void showPose();
  void showEntry();
  bool fireEvents(double from, double to, bool includeFrom);
  bool takeTransition();
  bool transitionAllowed(const AnimatorTransition& t) const;
  int parameter(const std::string& name, ParameterType type) const;
  void warnOnce(const std::string& text) const;

  AnimatorControllerRef controller_;
  float speed_ = 1;
  bool keepStateOnDisable_ = false;

  const AnimatorController* bound_ = nullptr;
  std::vector<ClipBinding> bindings_;    // one per clip of the controller
  std::vector<int> stateBinding_;        // per state: index into bindings_, -1 without a clip
  std::vector<float> parameters_;
  int state_ = -1;
  double stateTime_ = 0;                 // seconds into the state, speed applied
  bool entryShown_ = false;
  unsigned stateSerial_ = 0;             // changes on every entry, so an event can tell
  AnimatorClipInfo playing_;
  mutable std::vector<std::string> warned_;
};

}  // namespace platform
