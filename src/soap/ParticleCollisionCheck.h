#pragma once
// Grows a water layer as particles collide (up to twice its size) and removes what they hit.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"

class ParticleCollisionCheck : public platform::Behaviour {
 public:
  static constexpr float kCollisionsToFull = 140;

  int num = 0;
  float scaleValue = 0;
  platform::Ref<platform::GameObject> WaterLayer;

  static void describe(platform::TypeBuilder<ParticleCollisionCheck>& t);
  void onParticleCollision(platform::GameObject& other) override;
  void dump(nlohmann::json& out) const override;
};
