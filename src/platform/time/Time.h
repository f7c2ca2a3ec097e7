#pragma once
// Game time. Delta time is the unscaled delta times the time scale; real time ignores the scale.

namespace platform {

// Absorbs rounding in accumulated frame times when a due time is compared with the clock.
inline constexpr double kTimeEpsilon = 1e-9;

struct TimeState {
  double time = 0;            // game seconds at the start of this frame
  double unscaledTime = 0;
  double realtime = 0;        // real seconds since start-up (headless: sum of unscaled deltas)
  double fixedTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  int frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static TimeState& state();
  static double time() { return state().time; }
  static double unscaledTime() { return state().unscaledTime; }
  static double realtimeSinceStartup() { return state().realtime; }
  // Inside a fixed step this is the fixed delta, as behaviours expect.
  static float deltaTime() { return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime; }
  static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
  static float fixedDeltaTime() { return state().fixedDeltaTime; }
  static int frameCount() { return state().frameCount; }
  static float timeScale() { return state().timeScale; }
  // Writes a "timescale" trace line when the value changes.
  static void setTimeScale(float scale);
  static void reset();
};

}  // namespace platform
