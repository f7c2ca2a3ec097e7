/*
 * Counts particle collisions and turns the count into the scale of the water layer.
 */
#include "soap/ParticleCollisionCheck.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"

using namespace platform;

void ParticleCollisionCheck::describe(TypeBuilder<ParticleCollisionCheck>& t) {
  t.field("num", &ParticleCollisionCheck::num)
      .field("scaleValue", &ParticleCollisionCheck::scaleValue)
      .field("WaterLayer", &ParticleCollisionCheck::WaterLayer);
}

void ParticleCollisionCheck::onParticleCollision(GameObject& other) {
  ++num;
  // kCollisionsToFull is a float, so the division keeps its fraction: 70 collisions give 0.5 and a
  // scale of 1. From 140 on, no further growth is started.
  scaleValue = static_cast<float>(num) / kCollisionsToFull;
  Log::info("Particle ");
  if (scaleValue < 1)
    if (GameObject* water = WaterLayer.get()) Tween::scaleTo(*water, scaleValue * 2, 0.1f);
  // The object carrying this behaviour is spared.
  if (&other != &gameObject()) World::current().destroy(other, 0.1f);
}

void ParticleCollisionCheck::dump(nlohmann::json& out) const {
  out["num"] = num;
  out["scaleValue"] = scaleValue;
}

REGISTER_TYPE(ParticleCollisionCheck);
