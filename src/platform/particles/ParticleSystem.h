#pragma once
// A particle effect: particles leave the object in a cone around its local up axis, fly with
// gravity and fade out at the end of their life. Particles live in world space, so they stay
// where they were emitted when the object moves. With `collision` on, a particle that would pass
// through a collider dies there and both sides hear of it (Behaviour::onParticleCollision).

#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gpu/DrawList.h"
#include "platform/graphics/Sprite.h"
#include "platform/particles/ParticleBurst.h"

namespace platform {

class ParticleSystem : public Component {
 public:
  // The most particles one system may hold, and so the most a burst may ask for.
  static constexpr int kMaxParticlesBound = 100000;

  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  Color startColor = Color::white();
  float startSize = 0.2f;
  float startSpeed = 2;
  float startLifetime = 1;
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  float gravityModifier = 0;  // times the physics gravity
  float coneAngle = 25;       // degrees either side of the object's up axis
  int maxParticles = 1000;
  bool collision = false;
  SpriteRef texture;  // none: a soft round dot
  ParticleBlend blend = ParticleBlend::Alpha;
  int sortingLayer = 0;
  int order = 0;

  static void describe(TypeBuilder<ParticleSystem>& t);

  void Play();
  void Stop();  // no new particles; those in flight live out their life
  void Clear();
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(alive_.size()); }
  // Emits count particles now, whether playing or not; those beyond maxParticles are not made.
  void Emit(int count);

  // One step of the simulation (frame step 7).
  void simulate(float dt);
  std::span<const ParticleInstance> instances() const { return instances_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void dump(nlohmann::json& out) const override;

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
  };
  void emitOne();
  void emitForTime(float from, float to);
  void advance(Particle& p, float dt, Vec3 gravity);
  bool collides(Particle& p, Vec3 step);
  void rebuildInstances();
  Vec3 randomDirection();
  float random01();

  std::vector<Particle> alive_;
  std::vector<ParticleInstance> instances_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emissionDebt_ = 0;
  uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace platform
