#pragma once
// Demo: drives the tween scene. Its object carries an animator whose stirring clip sends
// "Stroke" events; the scene tweens of "Mover" report their completions here.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class DemoTweenDirector : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> mover;
  platform::Ref<platform::GameObject> pulse;
  platform::Ref<platform::GameObject> swing;

  static void describe(platform::TypeBuilder<DemoTweenDirector>& t);
  void start() override;

  void Arrived();
  void Landed();
  void Stroke();
  void StartStirring();
  void Hop();
  void Freeze();
  void Report();

 private:
  int strokes_ = 0;
};
