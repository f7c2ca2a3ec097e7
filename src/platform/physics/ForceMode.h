#pragma once
// How a force given to a body is applied.

namespace platform {

enum class ForceMode {
  Force,          // newtons, over the next physics step
  Acceleration,   // metres per second², over the next step, whatever the mass
  Impulse,        // newton-seconds, at once
  VelocityChange  // metres per second, at once, whatever the mass
};

}  // namespace platform
