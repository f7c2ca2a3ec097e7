/*
 * Reads and drives the stirring animator, whose own time serves as the progress.
 */
#include "kitchen/StirProgress.h"

namespace kitchen {

std::optional<StirPasses> stirPasses(const platform::Animator& anim, platform::AnimatorStateInfo& copy) {
  // Filled before the clip test, so the caller gets the state even when nothing is returned.
  copy = anim.currentState();
  auto clips = anim.currentClips();
  if (clips.empty() || !clips.front().clip) return std::nullopt;
  return StirPasses{clips.front().clip->length(), copy.normalizedTime};
}

void setStirring(platform::Animator* anim, const std::string& boolName, bool on) {
  if (!anim) return;
  anim->setSpeed(on ? 1.0f : 0.0f);
  anim->setBool(boolName, on);
}

}  // namespace kitchen
