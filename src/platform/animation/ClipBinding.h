#pragma once
// A clip bound to the object it animates: every curve's object (found by its path) and, for bound
// properties, the component that provides it, looked up once. Sampling then writes the values
// without looking anything up. A curve whose object or component is missing is skipped, with one
// warning line when the clip is bound.

#include <memory>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/PropertyBindings.h"

namespace platform {

class GameObject;

class ClipBinding {
 public:
  ClipBinding(const AnimationClip& clip, GameObject& root);

  const AnimationClip& clip() const { return *clip_; }
  // Writes every curve's value at clip time t.
  void sample(float t);

 private:
  struct Target {
    const ClipCurve* curve;
    std::weak_ptr<void> alive;  // the component for bound properties, else the object
    GameObject* object;
    BoundProperty bound;
    size_t lastKey;  // discrete curves write only when the key changes
  };
  void apply(Target& target, float t);

  const AnimationClip* clip_;
  std::vector<Target> targets_;
};

}  // namespace platform
