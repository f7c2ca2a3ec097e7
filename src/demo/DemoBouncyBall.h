#pragma once
// Demo: a ball that says where it landed and what it rolled into, and hops when tapped.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class DemoBouncyBall : public platform::Behaviour {
 public:
  float hop = 4;  // upward speed given by a tap, metres per second

  static void describe(platform::TypeBuilder<DemoBouncyBall>& t);
  void onCollisionEnter(const platform::Collision& collision) override;
  void onTriggerEnter(platform::Collider& other) override;
  void onPointerDown() override;
  void onPointerUpAsButton() override;
};
