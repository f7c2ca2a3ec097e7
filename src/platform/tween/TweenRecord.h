#pragma once
// One tween as the tween system keeps it: its track, timing, loops, ease, completion and owner.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenTrack.h"
#include "platform/tween/TweenTypes.h"

namespace platform {

enum class TweenState : uint8_t {
  Running,   // waiting out its delay or playing (unless paused)
  Finished,  // played to the end and kept so it can be restarted
  Dead,      // gone; its storage is reused after the frame's tween step
};

struct TweenRecord {
  std::unique_ptr<TweenTrack> track;
  std::weak_ptr<void> owner;      // the target; when it is destroyed the tween ends without callback
  const void* target = nullptr;   // the target's identity, for pausing or killing all of its tweens
  std::function<void()> onComplete;
  double elapsed = 0;             // seconds counted so far, delay included
  float delay = 0;
  float duration = 0;
  int loops = 1;                  // passes; kLoopForever for no end
  LoopMode loopMode = LoopMode::Restart;
  EaseCurve ease = EaseCurve::of(kDefaultEase);
  int bornFrame = 0;              // counting starts in the frame after this one
  uint32_t slot = 0;
  TweenChannel channel = TweenChannel::Main;
  TweenState state = TweenState::Running;
  bool paused = false;
  bool begun = false;             // start values read
  bool unscaled = false;          // counts real time, not game time
  bool relative = false;
  bool keepAfterComplete = false;
};

}  // namespace platform
