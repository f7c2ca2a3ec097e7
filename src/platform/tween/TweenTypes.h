#pragma once
// Small vocabulary shared by tweens, their tracks and their data.

#include <cstdint>

namespace platform {

// What a tween does after each pass when it has more than one.
enum class LoopMode {
  Restart,      // jump back to the start and play again
  Yoyo,         // play backwards, then forwards, and so on (retracing the ease)
  Incremental,  // each pass carries on from where the last one ended
};

enum class Axis { X = 0, Y = 1, Z = 2 };

// Tweens of the legacy platform live beside the others: pausing or killing a target's tweens on one
// channel leaves the other channel's alone.
enum class TweenChannel : uint8_t { Main, Legacy };

constexpr int kLoopForever = -1;

}  // namespace platform
