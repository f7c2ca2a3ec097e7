// Particle systems: emission by rate and bursts, lifetimes, stopping, and collisions reported to
// the behaviours on both sides.

#include "../support/PhysicsWorldTest.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/particles/ParticleSystem.h"

using namespace platform;

namespace {

// Keeps the name of the other object for each collision call, in order, so a test can check how
// many calls came and whom they named.
class ParticleHits : public Behaviour {
 public:
  std::vector<std::string> hits;
  static void describe(TypeBuilder<ParticleHits>&) {}
  void onParticleCollision(GameObject& other) override { hits.push_back(other.name()); }
};
REGISTER_TYPE(ParticleHits);

class ParticleSystemTest : public PhysicsWorldTest {
 protected:
  ParticleSystem& emitter(Vec3 at = {0, 0, 0}) {
    GameObject& o = world().createObject("Emitter");
    o.transform().setPosition(at);
    auto& p = *o.addComponent<ParticleSystem>();
    // Plays on awake by default; each test starts from a quiet one.
    p.Stop();
    // Stop leaves particles already in flight alone, so they are removed separately.
    p.Clear();
    p.playOnAwake = false;
    return p;
  }
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitAndLifetimesEndThem) {
  struct Case {
    float rate;
    int burst;
    float seconds;
    int expected;
  };
  // Expected counts are rate times seconds plus the burst: 10 * 0.5 = 5, then 25 alone, then 20 *
  // 0.25 + 5 = 10.
  for (const Case& c : {Case{10, 0, 0.5f, 5}, Case{0, 25, 0.1f, 25}, Case{20, 5, 0.25f, 10}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " per second, burst " + std::to_string(c.burst));
    ParticleSystem& live = emitter();
    live.rateOverTime = c.rate;
    // Longer than any case runs, so no particle dies before the count.
    live.startLifetime = 10;
    if (c.burst) live.bursts.push_back({0, c.burst});
    live.Play();
    // The small margin keeps rounding in t from adding a step: at rate 20 each step emits one
    // particle, so a sixth step would give 11 instead of 10.
    for (float t = 0; t < c.seconds - 1e-4f; t += 0.05f) live.simulate(0.05f);
    EXPECT_EQ(live.particleCount(), c.expected);
    world().destroy(live.gameObject());
  }
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutTheirLives) {
  ParticleSystem& p = emitter();
  p.startLifetime = 0.5f;
  p.rateOverTime = 100;
  p.Play();
  p.simulate(0.1f);
  ASSERT_GT(p.particleCount(), 0);
  p.Stop();
  EXPECT_FALSE(p.isPlaying());
  const int flying = p.particleCount();
  // After this step the oldest particle is at most 0.2 seconds old, short of its 0.5. The step
  // after it takes even the youngest past 0.5.
  p.simulate(0.1f);
  EXPECT_EQ(p.particleCount(), flying) << "no new ones, none gone yet";
  p.simulate(0.5f);
  EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDuration) {
  ParticleSystem& p = emitter();
  p.looping = false;
  p.duration = 0.3f;
  p.Play();
  // Ten steps make 0.5 seconds, past the duration of 0.3, and nothing calls Stop after Play.
  for (int i = 0; i < 10; ++i) p.simulate(0.05f);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleSystemTest, InstancesFadeOutTowardsTheEndOfTheirLives) {
  ParticleSystem& p = emitter();
  p.startLifetime = 1;
  p.startColor = {1, 0.5f, 0, 1};
  p.Emit(1);
  // At 0.1 of its 1 second of life the particle still has full alpha; at 0.9 it must be below
  // half.
  p.simulate(0.1f);
  ASSERT_EQ(p.instances().size(), 1u);
  EXPECT_FLOAT_EQ(p.instances()[0].color.a, 1.0f);
  p.simulate(0.8f);
  EXPECT_LT(p.instances()[0].color.a, 0.5f);
}

TEST_F(ParticleSystemTest, CollidingParticlesDieAtTheColliderAndBothSidesHear) {
  GameObject& wall = box("Wall", {0, 3, 0}, {10, 0.5f, 10});
  auto& wallHits = *wall.addComponent<ParticleHits>();
  ParticleSystem& p = emitter();
  auto& emitterHits = *p.gameObject().addComponent<ParticleHits>();
  p.collision = true;
  p.coneAngle = 0;  // straight up, into the wall
  p.startSpeed = 10;
  p.startLifetime = 5;
  runSteps(1);
  p.Emit(3);
  // The wall's underside is at 3 - 0.25 = 2.75, reached after about 0.28 seconds at speed 10. The
  // loop runs for 0.6 seconds, far less than the lifetime of 5, so old age cannot explain the
  // deaths.
  for (int i = 0; i < 30; ++i) p.simulate(0.02f);
  EXPECT_EQ(p.particleCount(), 0);
  ASSERT_EQ(wallHits.hits.size(), 3u);
  EXPECT_EQ(wallHits.hits[0], "Emitter");
  ASSERT_EQ(emitterHits.hits.size(), 3u);
  EXPECT_EQ(emitterHits.hits[0], "Wall");
}

TEST_F(ParticleSystemTest, WithoutCollisionParticlesFlyThroughColliders) {
  box("Wall", {0, 3, 0}, {10, 0.5f, 10});
  ParticleSystem& p = emitter();
  p.coneAngle = 0;
  p.startSpeed = 10;
  p.startLifetime = 5;
  runSteps(1);
  p.Emit(3);
  // The collision flag is left at its default here. In 0.6 seconds at speed 10 the particles climb
  // to about 6, past the wall's top at 3.25.
  for (int i = 0; i < 30; ++i) p.simulate(0.02f);
  EXPECT_EQ(p.particleCount(), 3);
  EXPECT_GT(p.instances()[0].position.y, 5.0f);
}

}  // namespace
