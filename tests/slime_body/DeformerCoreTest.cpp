#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/mesh/Icosphere.h"
#include "slime_body/DeformerCore.h"

// The plain reference implementation lives with the benchmarks; compiled into this test as well.
#include "../../bench/DeformerBaseline.cpp"

using namespace platform;
using slime::DeformerBaseline;
using slime::DeformerCore;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A tuned slime ball away from the origin, rotated and scaled as in a scene.
struct Ball {
  MeshData mesh = makeIcosphere(3, 0.5f);  // 642 vertices: not a whole number of blocks
  Mat4 localToWorld = Mat4::trs({0.4f, 1.0f, 6.0f}, Quat::euler(20, 35, 10), {1.3f, 1.3f, 1.3f});
  Mat4 worldToLocal = localToWorld.inverse();
  float scale = 1.3f;

  Vec3 worldPoint(Vec3 local) const { return localToWorld.multiplyPoint3x4(local); }
};

template <typename Deformer>
void tune(Deformer& d) {
  d.springForce = 20;
  d.damping = 5;
  d.velocityModified = 1;
  d.attenutedReducer = 1;
}

// Vertices on the x axis at the given local distances from the origin, no triangles.
MeshData vertexLine(std::initializer_list<float> xs) {
  MeshData mesh;
  for (float x : xs) mesh.positions.push_back({x, 0, 0});
  return mesh;
}

// A press at world point 0 with the identity transform, after one motionless frame that sets
// the body's scale.
void pressAtOrigin(DeformerCore& core, float scale, float force = 10) {
  core.update(0, scale);
  core.addDeformingForce({0, 0, 0}, force, Mat4::identity(), kDt);
}

float largestAbs(const std::vector<Vec3>& values) {
  float m = 0;
  for (Vec3 v : values) m = std::max({m, std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
  return m;
}

// Largest difference relative to `scale`, the size the compared values have (or had).
template <typename Get>
float relativeDifference(size_t n, Get core, const std::vector<Vec3>& reference, float scale) {
  float worst = 0;
  for (size_t i = 0; i < n; ++i) worst = std::max(worst, (core(i) - reference[i]).length() / scale);
  return worst;
}

bool allFinite(const DeformerCore& core) {
  const MeshData& mesh = *core.deformingMesh();
  for (size_t i = 0; i < core.vertexCount(); ++i)
    if (!isFinite(core.displacedVertex(i)) || !isFinite(core.vertexVelocity(i)) || !isFinite(mesh.positions[i]) ||
        !isFinite(mesh.normals[i]))
      return false;
  return true;
}

TEST(DeformerCore, MatchesThePlainTranscriptionAfterManyFramesOfPresses) {
  Ball fastBall, plainBall;
  DeformerCore core;
  DeformerBaseline baseline;
  tune(core);
  tune(baseline);
  ASSERT_EQ(core.initialise(fastBall.mesh), DeformerCore::InitResult::Ready);
  baseline.initialise(plainBall.mesh);
  // Velocities are compared against the largest they reached: once the body has settled they are
  // rounding-level noise around zero, where a ratio to their own size means nothing.
  float peakSpeed = 0;
  for (int frame = 0; frame < 400; ++frame) {
    // Presses that wander over the top of the ball, then it settles.
    if (frame < 200 && frame % 3 == 0) {
      const float a = 0.05f * float(frame);
      const Vec3 press = fastBall.worldPoint(Vec3{0.3f * std::cos(a), 0.55f, 0.3f * std::sin(a)});
      EXPECT_EQ(core.addDeformingForce(press, 10, fastBall.worldToLocal, kDt), DeformerCore::PressResult::Applied);
      baseline.addDeformingForce(press, 10, plainBall.worldToLocal, kDt);
    }
    EXPECT_EQ(core.update(kDt, fastBall.scale), DeformerCore::FrameResult::Integrated);
    baseline.update(kDt, plainBall.scale);
    peakSpeed = std::max(peakSpeed, largestAbs(baseline.vertexVelocities));
    if (frame % 50 == 49) {
      const size_t n = core.vertexCount();
      SCOPED_TRACE("frame " + std::to_string(frame));
      const float size = largestAbs(baseline.displacedVertices);
      EXPECT_LT(relativeDifference(n, [&](size_t i) { return core.displacedVertex(i); }, baseline.displacedVertices,
                                   size),
                1e-6f);
      EXPECT_LT(relativeDifference(n, [&](size_t i) { return core.vertexVelocity(i); }, baseline.vertexVelocities,
                                   peakSpeed),
                1e-6f);
      EXPECT_LT(relativeDifference(n, [&](size_t i) { return fastBall.mesh.positions[i]; }, plainBall.mesh.positions,
                                   size),
                1e-6f);
      EXPECT_LT(relativeDifference(n, [&](size_t i) { return fastBall.mesh.normals[i]; }, plainBall.mesh.normals, 1),
                1e-6f);
    }
  }
  // The presses did move the body: the comparison is not between two resting spheres.
  EXPECT_GT(peakSpeed, 0.1f);
}

TEST(DeformerCore, ABodyAtRestNeverDrifts) {
  for (float retention : {0.0f, 1.0f}) {
    Ball ball;
    DeformerCore core;
    tune(core);
    core.velocityModified = retention;
    core.initialise(ball.mesh);
    const std::vector<Vec3> rest = ball.mesh.positions;
    for (int frame = 0; frame < 2000; ++frame) core.update(kDt, ball.scale);
    for (size_t i = 0; i < core.vertexCount(); ++i) {
      ASSERT_EQ(core.displacedVertex(i), rest[i]) << "velocityModified " << retention << ", vertex " << i;
      ASSERT_EQ(core.vertexVelocity(i), Vec3{}) << "velocityModified " << retention << ", vertex " << i;
      ASSERT_EQ(ball.mesh.positions[i], rest[i]);
    }
  }
}

TEST(DeformerCore, AVertexAtThePressPointIsNotPushedButItsNeighboursAre) {
  MeshData mesh = vertexLine({0, 0.5f, -1});
  DeformerCore core;
  tune(core);
  core.initialise(mesh);
  pressAtOrigin(core, 1);
  EXPECT_EQ(core.vertexVelocity(0), Vec3{});
  EXPECT_GT(core.vertexVelocity(1).x, 0.0f);  // away from the press, both ways
  EXPECT_LT(core.vertexVelocity(2).x, 0.0f);
}

TEST(DeformerCore, PushFallsOffWithTheSquareOfTheWorldScaledDistance) {
  // force / (1 + d^2): full at the point, half at distance 1, a tenth at distance 3.
  MeshData mesh = vertexLine({1e-3f, 1, 3});
  DeformerCore core;
  tune(core);
  core.initialise(mesh);
  pressAtOrigin(core, 1, 6);
  const float full = 6 * kDt;
  EXPECT_NEAR(core.vertexVelocity(0).x, full / (1 + 1e-6f), 1e-6f);
  EXPECT_NEAR(core.vertexVelocity(1).x, full / 2, 1e-6f);
  EXPECT_NEAR(core.vertexVelocity(2).x, full / 10, 1e-6f);
}

TEST(DeformerCore, DoublingTheXScaleHalvesTheFallOffDistanceAndTheLocalStep) {
  MeshData single = vertexLine({0.25f, 0.5f, 1, 2});
  MeshData doubled = vertexLine({0.25f, 0.5f, 1, 2});
  DeformerCore one, two;
  for (DeformerCore* core : {&one, &two}) {
    tune(*core);
    core->springForce = 0;  // leave the step to the velocity alone
    core->damping = 0;
  }
  one.initialise(single);
  two.initialise(doubled);
  pressAtOrigin(one, 1);
  pressAtOrigin(two, 2);
  // At scale 2 a vertex at local distance L/2 is pushed as hard as one at L at scale 1.
  for (size_t near = 0; near + 1 < 4; ++near)
    EXPECT_FLOAT_EQ(two.vertexVelocity(near).x, one.vertexVelocity(near + 1).x) << near;
  // The same velocity moves the doubled body half as far in its local units.
  const Vec3 before = two.displacedVertex(1), beforeOne = one.displacedVertex(2);
  one.update(kDt, 1);
  two.update(kDt, 2);
  EXPECT_FLOAT_EQ((two.displacedVertex(1) - before).x * 2, (one.displacedVertex(2) - beforeOne).x);
}

TEST(DeformerCore, TuningValuesShapeThePushAndTheRebound) {
  struct Case {
    std::string name;
    float attenutedReducer, velocityModified;
    // velocity of the pushed vertex after the press, and after one frame, per unit of push
    float afterPress, afterFrame;
  };
  const Case cases[] = {
      {"no reducer, no push", 0, 1, 0, 0},
      {"plain damped spring", 1, 1, 1, 1 - 5 * kDt},
      // 0 - damping * dt would flip the velocity; none is kept instead.
      {"retention zero stops the velocity", 1, 0, 1, 0},
      {"reducer scales the push", 2.5f, 1, 2.5f, 2.5f * (1 - 5 * kDt)},
  };
  for (const Case& c : cases) {
    MeshData mesh = vertexLine({1});
    DeformerCore core;
    tune(core);
    core.attenutedReducer = c.attenutedReducer;
    core.velocityModified = c.velocityModified;
    core.initialise(mesh);
    pressAtOrigin(core, 1, 2);
    const float push = 2 * kDt / 2;  // force 2 at distance 1
    EXPECT_NEAR(core.vertexVelocity(0).x, c.afterPress * push, 1e-7f) << c.name;
    // At rest position the spring adds nothing in the first frame: only retention and damping act.
    core.update(kDt, 1);
    EXPECT_NEAR(core.vertexVelocity(0).x, c.afterFrame * push, 1e-7f) << c.name;
    if (c.attenutedReducer == 0) {
      EXPECT_EQ(core.displacedVertex(0), (Vec3{1, 0, 0})) << c.name;
    }
  }
}

// A retention factor below zero would turn the spring around: the dent of one press would creep
// outward for ever instead of springing back. Ten minutes of frames after a single press, with
// velocityModified 0 and with a frame long enough to make damping * dt exceed 1.
TEST(DeformerCore, NoTuningMakesOnePressCreepOutward) {
  struct Case {
    const char* name;
    float velocityModified, dt;
  };
  for (Case c : {Case{"velocityModified 0", 0, kDt}, Case{"frames of 0.25 s", 1, 0.25f}}) {
    Ball ball;
    ball.mesh = makeIcosphere(1, 0.5f);  // every vertex goes its own way; a few are enough
    DeformerCore core;
    tune(core);
    core.velocityModified = c.velocityModified;
    core.initialise(ball.mesh);
    const std::vector<Vec3> rest = ball.mesh.positions;
    core.update(c.dt, ball.scale);
    core.addDeformingForce(ball.worldPoint({0, 0.55f, 0}), 10, ball.worldToLocal, c.dt);
    for (int frame = 0; frame < 36000; ++frame) core.update(c.dt, ball.scale);
    float worst = 0;
    for (size_t i = 0; i < rest.size(); ++i) worst = std::max(worst, (core.displacedVertex(i) - rest[i]).length());
    EXPECT_LT(worst, 1e-3f) << c.name;
  }
}

TEST(DeformerCore, ADentedBodySpringsBackToRest) {
  Ball ball;
  DeformerCore core;
  tune(core);
  core.initialise(ball.mesh);
  const std::vector<Vec3> rest = ball.mesh.positions;
  const Vec3 top = ball.worldPoint({0, 0.55f, 0});
  for (int frame = 0; frame < 30; ++frame) {
    core.addDeformingForce(top, 10, ball.worldToLocal, kDt);
    core.update(kDt, ball.scale);
  }
  // The vertex under the finger went in (towards the centre).
  size_t topVertex = 0;
  for (size_t i = 0; i < rest.size(); ++i)
    if (rest[i].y > rest[topVertex].y) topVertex = i;
  EXPECT_LT(core.displacedVertex(topVertex).y, rest[topVertex].y - 0.01f);
  for (int frame = 0; frame < 600; ++frame) core.update(kDt, ball.scale);
  for (size_t i = 0; i < rest.size(); ++i) ASSERT_LT((core.displacedVertex(i) - rest[i]).length(), 1e-4f) << i;
}

TEST(DeformerCore, ZeroScaleSkipsIntegrationAndNothingBecomesNonFinite) {
  Ball ball;
  DeformerCore core;
  tune(core);
  core.initialise(ball.mesh);
  const Vec3 top = ball.worldPoint({0, 0.55f, 0});
  core.addDeformingForce(top, 10, ball.worldToLocal, kDt);
  core.update(kDt, ball.scale);
  const Vec3 before = core.displacedVertex(5);
  const Vec3 velocity = core.vertexVelocity(5);
  EXPECT_EQ(core.update(kDt, 0), DeformerCore::FrameResult::ZeroScale);
  EXPECT_EQ(core.displacedVertex(5), before);
  EXPECT_EQ(core.vertexVelocity(5), velocity);
  // At zero scale every offset is zero length, so a press pushes nothing.
  EXPECT_EQ(core.addDeformingForce(top, 10, ball.worldToLocal, kDt), DeformerCore::PressResult::Applied);
  EXPECT_EQ(core.vertexVelocity(5), velocity);
  EXPECT_TRUE(allFinite(core));
  // And the wobble carries on once the scale is back.
  EXPECT_EQ(core.update(kDt, ball.scale), DeformerCore::FrameResult::Integrated);
  EXPECT_NE(core.displacedVertex(5), before);
  EXPECT_TRUE(allFinite(core));
}

TEST(DeformerCore, HostileInputsNeverMakeAVertexNonFinite) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string name;
    float springForce, damping, velocityModified, attenutedReducer, force, dt, scale;
    DeformerCore::FrameResult frame;
  };
  const Case cases[] = {
      {"growing retention", 20, 5, 3, 1, 10, kDt, 1, DeformerCore::FrameResult::Integrated},
      {"unstable time step", 20, 5, 1, 1, 10, 2.0f, 1, DeformerCore::FrameResult::Integrated},
      {"huge tuning", 1e30f, -1e30f, 1e30f, 1e30f, 1e30f, kDt, 1, DeformerCore::FrameResult::Integrated},
      {"tiny scale", 20, 5, 1, 1, 10, kDt, 1e-30f, DeformerCore::FrameResult::ZeroScale},
      {"huge scale", 20, 5, 1, 1, 10, kDt, 1e30f, DeformerCore::FrameResult::BadInput},
      {"negative time step", 20, 5, 1, 1, 10, -kDt, 1, DeformerCore::FrameResult::BadInput},
      {"infinite time step", 20, 5, 1, 1, 10, inf, 1, DeformerCore::FrameResult::BadInput},
      {"NaN scale", 20, 5, 1, 1, 10, kDt, nan, DeformerCore::FrameResult::BadInput},
      {"NaN tuning", nan, 5, 1, 1, 10, kDt, 1, DeformerCore::FrameResult::BadInput},
      {"infinite force", 20, 5, 1, 1, inf, kDt, 1, DeformerCore::FrameResult::Integrated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ball ball;
    DeformerCore core;
    core.springForce = c.springForce;
    core.damping = c.damping;
    core.velocityModified = c.velocityModified;
    core.attenutedReducer = c.attenutedReducer;
    core.initialise(ball.mesh);
    const Vec3 top = ball.worldPoint({0, 0.55f, 0});
    for (int frame = 0; frame < 300; ++frame) {
      if (frame % 2 == 0) core.addDeformingForce(top, c.force, ball.worldToLocal, c.dt);
      ASSERT_EQ(core.update(c.dt, c.scale), c.frame) << c.name;
    }
    EXPECT_TRUE(allFinite(core)) << c.name;
    for (size_t i = 0; i < core.vertexCount(); ++i) {
      const Vec3 v = core.vertexVelocity(i);
      ASSERT_LE(std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}), DeformerCore::kMaxSpeed) << c.name;
    }
  }
}

TEST(DeformerCore, BadPressesAreIgnored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Ball ball;
  DeformerCore core;
  tune(core);
  core.initialise(ball.mesh);
  const Vec3 top = ball.worldPoint({0, 0.55f, 0});
  EXPECT_EQ(core.addDeformingForce({nan, 0, 0}, 10, ball.worldToLocal, kDt), DeformerCore::PressResult::BadInput);
  EXPECT_EQ(core.addDeformingForce(top, nan, ball.worldToLocal, kDt), DeformerCore::PressResult::BadInput);
  EXPECT_EQ(core.addDeformingForce(top, 10, ball.worldToLocal, -kDt), DeformerCore::PressResult::BadInput);
  EXPECT_EQ(core.addDeformingForce({1e30f, 0, 0}, 10, ball.worldToLocal, kDt), DeformerCore::PressResult::BadInput);
  for (size_t i = 0; i < core.vertexCount(); ++i) ASSERT_EQ(core.vertexVelocity(i), Vec3{});
}

TEST(DeformerCore, PressesBeforeInitialisationAreIgnored) {
  DeformerCore core;
  tune(core);
  EXPECT_EQ(core.addDeformingForce({0, 0, 0}, 10, Mat4::identity(), kDt), DeformerCore::PressResult::NotInitialised);
  EXPECT_EQ(core.update(kDt, 1), DeformerCore::FrameResult::NotInitialised);
  MeshData mesh = vertexLine({1, 2});
  core.initialise(mesh);
  EXPECT_EQ(core.vertexVelocity(0), Vec3{});
  EXPECT_EQ(core.vertexVelocity(1), Vec3{});
}

TEST(DeformerCore, RefusesMeshesItCannotDeform) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string name;
    MeshData mesh;
    DeformerCore::InitResult result;
  };
  Case cases[] = {
      {"no vertices", MeshData{}, DeformerCore::InitResult::EmptyMesh},
      {"NaN vertex", vertexLine({1, nan}), DeformerCore::InitResult::BadPositions},
      {"vertex out of range", vertexLine({1, 1e7f}), DeformerCore::InitResult::BadPositions},
  };
  for (Case& c : cases) {
    DeformerCore core;
    EXPECT_EQ(core.initialise(c.mesh), c.result) << c.name;
    EXPECT_FALSE(core.isInitialised()) << c.name;
  }
}

TEST(DeformerCore, WritesPositionsAndNormalsIntoTheMeshEveryFrame) {
  Ball ball;
  DeformerCore core;
  tune(core);
  core.initialise(ball.mesh);
  core.addDeformingForce(ball.worldPoint({0.1f, 0.55f, 0}), 10, ball.worldToLocal, kDt);
  const uint64_t version = ball.mesh.version;
  core.update(kDt, ball.scale);
  EXPECT_GT(ball.mesh.version, version);
  for (size_t i = 0; i < core.vertexCount(); ++i) {
    ASSERT_EQ(ball.mesh.positions[i], core.displacedVertex(i));
    ASSERT_NEAR(ball.mesh.normals[i].length(), 1.0f, 1e-5f);
  }
  // Someone resized the mesh behind the body's back: it is left alone.
  ball.mesh.positions.pop_back();
  EXPECT_EQ(core.update(kDt, ball.scale), DeformerCore::FrameResult::MeshChanged);
}

}  // namespace
