#pragma once
// Mixing progress is the stirring animation's own progress: it only advances while the tool is
// stirred inside the bowl (speed 1) and stands still otherwise (speed 0), so it survives releases.

#include <optional>

#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"

namespace kitchen {

struct StirPasses {
  float length = 0;          // L: the first playing clip's length
  float normalizedTime = 0;  // t: of layer 0's current state
  float played() const { return length * normalizedTime; }
};

// Copies layer 0's current state into `copy`; nothing when no clip is playing there.
std::optional<StirPasses> stirPasses(const platform::Animator& anim, platform::AnimatorStateInfo& copy);

// Stirring on or off: animator speed and the boolean that selects the stirring state.
void setStirring(platform::Animator* anim, const std::string& boolName, bool on);

}  // namespace kitchen
