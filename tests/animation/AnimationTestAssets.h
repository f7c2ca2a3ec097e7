#pragma once
// Controllers and clips the animation tests share, defined once in the library, and a behaviour
// that counts the animation events it receives.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

// Counts "Stroke" and "Mark" events; Mark remembers its argument.
class AnimationEventProbe : public platform::Behaviour {
 public:
  int strokes = 0;
  int marks = 0;
  int lastMark = 0;
  double lastStrokeAt = -1;  // game time
  std::string onStroke;  // a state to play on the animator when a stroke arrives

  static void describe(platform::TypeBuilder<AnimationEventProbe>& t);
  void Stroke();
  void Mark(int value);
};

// Idempotent: every test that needs the assets calls it.
void defineAnimationTestAssets();
