#pragma once
// Demo: ticks on a repeating invocation, answers a message, counts down in a routine and then
// opens the next scene. Lets the runner be tried without any game scene.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class DemoCounter : public platform::Behaviour {
 public:
  std::string label = "counter";
  float interval = 0.5f;
  int ticksBeforeNext = 3;
  std::string nextScene;

  static void describe(platform::TypeBuilder<DemoCounter>& t);

  void start() override;
  void Tick();
  void Ping();
  void PingWith(std::string text);
  platform::Routine Countdown();

 private:
  int ticks_ = 0;
};
