/*
 * Emits, moves and retires particles on the CPU and turns the survivors into instances for
 * drawing. Each simulate() first emits what the elapsed time calls for, then advances the live
 * particles, then rebuilds the instances from them. Play() and simulate() release particles
 * through emitForTime(), which hands whole counts to Emit(), where the maxParticles cap applies.
 * Particles made by Emit() between steps count at once in particleCount() but reach instances()
 * only with the next simulate().
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/graphics/LiveList.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

namespace {
constexpr float kFadeShare = 0.3f;  // the last part of a life in which a particle fades out

std::string withinParticleBound(int count) { return countFrom(count, 0, ParticleSystem::kMaxParticlesBound); }

// Reports the first burst whose count is out of bounds, by its index in the list; an empty string
// means that all pass.
std::string burstsWithinBound(const std::vector<ParticleBurst>& bursts) {
  for (size_t i = 0; i < bursts.size(); ++i)
    if (std::string problem = withinParticleBound(bursts[i].count); !problem.empty())
      return "item " + std::to_string(i) + ": count " + problem;
  return {};
}
}  // namespace

// Only bursts and maxParticles carry a check here; duration, startLifetime, rateOverTime and
// coneAngle are clamped where they are used instead.
void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
  t.field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("startColor", &ParticleSystem::startColor)
      .field("startSize", &ParticleSystem::startSize)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("rateOverTime", &ParticleSystem::rateOverTime)
      .field("bursts", &ParticleSystem::bursts, burstsWithinBound)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("maxParticles", &ParticleSystem::maxParticles, withinParticleBound)
      .field("collision", &ParticleSystem::collision)
      .field("texture", &ParticleSystem::texture)
      .enumField("blend", &ParticleSystem::blend, {"Alpha", "Additive"})
      .field("sortingLayer", &ParticleSystem::sortingLayer)
      .field("order", &ParticleSystem::order)
      .op("Play", &ParticleSystem::Play)
      .op("Stop", &ParticleSystem::Stop)
      .op("Clear", &ParticleSystem::Clear)
      .op("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::awake() {
  const auto capacity = static_cast<size_t>(std::max(maxParticles, 0));
  alive_.reserve(capacity);
  instances_.reserve(capacity);
  if (playOnAwake) Play();
}

// Being in the live list is what gets a system stepped by ParticleSimulation; its particles are
// kept, not cleared, when it leaves the list.
void ParticleSystem::onEnable() { LiveList<ParticleSystem>::add(this); }
void ParticleSystem::onDisable() { LiveList<ParticleSystem>::remove(this); }

// Does nothing while already playing. After a Stop() it starts a new cycle from time 0, and
// particles still in flight stay.
void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  emissionDebt_ = 0;
  // Bursts at time 0 leave with the first frame, not one frame late.
  emitForTime(-1.0f, 0.0f);
}

void ParticleSystem::Stop() { playing_ = false; }

// Empties the instances too, so that cleared particles are not drawn until the next step. Playing
// and the cycle time go on unchanged.
void ParticleSystem::Clear() {
  alive_.clear();
  instances_.clear();
}

void ParticleSystem::Emit(int count) {
  // Particles refused by the cap are never made: a huge count costs no more than a full system.
  const int room = std::max(maxParticles, 0) - static_cast<int>(alive_.size());
  // A negative count, or a negative room after maxParticles was lowered, makes the loop run zero
  // times.
  for (int i = 0; i < std::min(count, room); ++i) emitOne();
}

float ParticleSystem::random01() {
  // xorshift: the game's own random sequence stays untouched by how many particles fly.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1. The state
  // must never be 0, because xorshift would then return 0 for ever; a nonzero seed never gets
  // there.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// Picks the tilt from the up axis evenly by angle, then a turn around that axis, and rotates the
// result into world space. With a coneAngle of 25, a draw of 0.5 tilts by 12.5 degrees.
Vec3 ParticleSystem::randomDirection() {
  const float theta = random01() * std::clamp(coneAngle, 0.0f, 180.0f) * kPi / 180.0f;
  const float phi = random01() * 2.0f * kPi;
  const Vec3 local{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
  return transform().rotation() * local;
}

void ParticleSystem::emitOne() {
  if (static_cast<int>(alive_.size()) >= maxParticles) return;
  Particle p;
  p.position = transform().position();
  p.velocity = randomDirection() * startSpeed;
  // The minimum keeps the division by lifetime in rebuildInstances() defined.
  p.lifetime = std::max(startLifetime, 0.001f);
  alive_.push_back(p);
}

// Releases what falls due in the cycle after `from` and up to and including `to`, so adjoining
// spans never fire a burst twice. A negative `from` stands for the start of the cycle: bursts at
// time 0 pass the test, and no continuous emission is added.
void ParticleSystem::emitForTime(float from, float to) {
  for (const ParticleBurst& b : bursts)
    if (b.time > from && b.time <= to) Emit(b.count);
  if (from < 0) return;
  emissionDebt_ += std::max(rateOverTime, 0.0f) * (to - from);
  // More than a full system is owed never carries over: the cap refuses it anyway, and the count
  // must fit an int.
  emissionDebt_ = std::min(emissionDebt_, static_cast<float>(kMaxParticlesBound));
  // A hair of slack: twenty steps of 1/20 s at 20 per second make 20, not 19.
  const int whole = static_cast<int>(emissionDebt_ + 1e-4f);
  // The fraction waits for later steps. At 10 per second and steps of 0.016 s the debt grows by
  // 0.16; the seventh step brings it to 1.12, one particle leaves and 0.12 remains.
  emissionDebt_ -= static_cast<float>(whole);
  Emit(whole);
}

void ParticleSystem::simulate(float dt) {
  if (playing_ && dt > 0) {
    const float cycle = std::max(duration, 0.001f);
    float from = cycleTime_;
    cycleTime_ += dt;
    // A step may cross the end of one or more cycles. With a duration of 5, a time of 4.9 and a dt
    // of 0.3, it emits for 4.9 to 5, then the bursts at 0, then for 0 to 0.2.
    while (cycleTime_ >= cycle) {
      emitForTime(from, cycle);
      if (!looping) {
        playing_ = false;
        break;
      }
      cycleTime_ -= cycle;
      emitForTime(-1.0f, 0.0f);  // the new cycle's bursts at time 0
      from = 0;
    }
    if (playing_) emitForTime(from, cycleTime_);
  }
  const Vec3 gravity = Physics::gravity() * gravityModifier;
  for (size_t i = 0; i < alive_.size();) {
    Particle& p = alive_[i];
    advance(p, dt, gravity);
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so the order is not kept. The index stays put because the
      // particle moved in has not been advanced yet.
      p = alive_.back();
      alive_.pop_back();
    } else {
      ++i;
    }
  }
  rebuildInstances();
}

void ParticleSystem::advance(Particle& p, float dt, Vec3 gravity) {
  // Velocity changes before position, so the step, and the ray cast along it, already include this
  // frame's gravity.
  p.velocity = p.velocity + gravity * dt;
  const Vec3 step = p.velocity * dt;
  p.age += dt;
  if (collision && collides(p, step)) {
    // Ageing it to its full lifetime makes simulate() remove it in this same step.
    p.age = p.lifetime;
    return;
  }
  p.position = p.position + step;
}

bool ParticleSystem::collides(Particle& p, Vec3 step) {
  const float length = step.length();
  // A particle that hardly moves is not tested, which also avoids dividing by a zero length below.
  if (length <= 1e-6f) return false;
  RaycastHit hit;
  if (!Physics::raycast(p.position, step / length, hit, length, Physics::kDefaultRaycastLayers, QueryTriggers::Ignore))
    return false;
  if (!hit.collider) return false;
  GameObject& other = hit.collider->gameObject();
  GameObject& self = gameObject();
  if (&other == &self) return false;
  World& world = World::current();
  world.forEachLiveBehaviour(self, [&other](Behaviour& b) { b.onParticleCollision(other); });
  world.forEachLiveBehaviour(other, [&self](Behaviour& b) { b.onParticleCollision(self); });
  return true;
}

void ParticleSystem::rebuildInstances() {
  instances_.clear();
  for (const Particle& p : alive_) {
    const float left = 1.0f - p.age / p.lifetime;
    // Full strength until the last 30 percent of life, then a linear fade. At an age of 0.85 of a
    // lifetime of 1, 0.15 is left and the alpha is halved.
    const float fade = std::clamp(left / kFadeShare, 0.0f, 1.0f);
    instances_.push_back({p.position, startSize, startColor.withAlpha(startColor.a * fade), 0});
  }
}

void ParticleSystem::dump(nlohmann::json& out) const {
  out["playing"] = playing_;
  out["particles"] = particleCount();
}

REGISTER_TYPE(ParticleSystem);

}  // namespace platform
