#pragma once
// The legacy animation component: plays one of its clips on its object, from the start, once or
// looping (as the clip says), and tells whether it is still playing.
//
//   {"type": "LegacyAnimation", "clip": "SpoonStir", "clips": ["SpoonStir", "SpoonTap"],
//    "playAutomatically": true}

#include <string>
#include <vector>

#include "platform/animation/AnimatedComponent.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipBinding.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

class LegacyAnimation : public AnimatedComponent {
 public:
  AnimationClipRef clip;                 // the default clip
  std::vector<AnimationClipRef> clips;   // others it may play by name
  bool playAutomatically = true;

  static void describe(TypeBuilder<LegacyAnimation>& t);

  // The default clip; false (with a warning line) when there is none.
  bool play();
  // A clip of this component by name; false (with a warning line) when it has none of that name.
  bool play(const std::string& clipName);
  void stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool isPlaying(const std::string& clipName) const;
  const AnimationClip* playingClip() const { return playing_; }

  void advance(double dt) override;
  void dump(nlohmann::json& out) const override;

 protected:
  void started() override;
  void stopped() override;

 private:
  bool start(const AnimationClip& c);
  ClipBinding& bindingFor(const AnimationClip& c);

  std::vector<ClipBinding> bindings_;
  const AnimationClip* playing_ = nullptr;
  double time_ = 0;
  bool entryShown_ = false;
  unsigned serial_ = 0;  // changes on every play and stop, so an event can tell
};

}  // namespace platform
