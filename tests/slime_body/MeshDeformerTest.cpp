// The deformer behaviours: one body under three type names, its own mesh instance, the
// lifecycle around disabling, and the guards (no mesh, early presses).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/AllocationCounter.h"
#include "SlimeWorld.h"
#include "platform/core/TypeRegistry.h"
#include "slime_body/MeshDeformer.h"
#include "slime_body/MeshDeformerSlime.h"
#include "slime_body/kelMeshDeformer.h"

using platform::GameObject;
using platform::MeshData;
using platform::MeshFilter;
using platform::TypeRegistry;
using platform::Vec3;

namespace {

class MeshDeformerTest : public SlimeWorld {
 protected:
  // A ball at the origin with a deformer, started.
  MeshDeformer& ball(Vec3 position = {}) {
    GameObject& o = slimeBall("Slime", position);
    MeshDeformer& d = deformerOn<MeshDeformer>(o);
    frame();
    return d;
  }
  static const MeshData& meshOf(const MeshDeformerBase& d) { return *d.core().deformingMesh(); }
  static Vec3 topPress(const MeshDeformerBase& d) { return d.transform().transformPoint({0, 0.6f, 0}); }
};

TEST_F(MeshDeformerTest, TheThreeTypesAreOneBehaviourWithTheSameFieldsAndDefaults) {
  const std::vector<std::string> expected = {"springForce", "damping", "velocityModified", "attenutedReducer"};
  for (const char* name : {"MeshDeformer", "MeshDeformerSlime", "kelMeshDeformer"}) {
    const platform::TypeInfo* type = TypeRegistry::instance().find(name);
    ASSERT_NE(type, nullptr) << name;
    std::vector<std::string> fields;
    for (const auto& f : type->fields) fields.push_back(f.name);
    EXPECT_EQ(fields, expected) << name;
    auto made = std::dynamic_pointer_cast<MeshDeformerBase>(type->create());
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->springForce, 20) << name;
    EXPECT_EQ(made->damping, 5) << name;
    // A body placed without tuning is the plain damped spring, not an inert or creeping one.
    EXPECT_EQ(made->velocityModified, 1) << name;
    EXPECT_EQ(made->attenutedReducer, 1) << name;
  }
  // Each input finds only its own type.
  GameObject& o = slimeBall("Slime", {});
  deformerOn<MeshDeformerSlime>(o);
  EXPECT_EQ(o.getComponent<MeshDeformer>(), nullptr);
  EXPECT_EQ(o.getComponent<kelMeshDeformer>(), nullptr);
}

TEST_F(MeshDeformerTest, EditsItsOwnMeshAndUploadsItEveryFrameEvenAtRest) {
  MeshDeformer& d = ball();
  ASSERT_TRUE(d.initialised());
  const MeshFilter& filter = *d.getComponent<MeshFilter>();
  EXPECT_EQ(d.core().deformingMesh(), filter.drawnMesh());
  EXPECT_NE(d.core().deformingMesh(), filter.sharedMesh.mesh.get());
  const std::vector<Vec3> shared = filter.sharedMesh.mesh->positions;
  d.AddDeformingForce(topPress(d), 10);
  frame(5);
  EXPECT_EQ(filter.sharedMesh.mesh->positions, shared) << "the shared mesh asset changed";
  EXPECT_NE(meshOf(d).positions, shared);
  // A body long at rest is still written out every frame.
  frame(600);
  const uint64_t version = meshOf(d).version;
  frame();
  EXPECT_GT(meshOf(d).version, version);
}

TEST_F(MeshDeformerTest, ABodyAtRestNeverDrifts) {
  MeshDeformer& d = ball({0.3f, -0.2f, 2});
  d.transform().setLocalScale({1.7f, 1.7f, 1.7f});
  const std::vector<Vec3> rest = meshOf(d).positions;
  frame(3000);
  EXPECT_EQ(meshOf(d).positions, rest);
  EXPECT_EQ(d.largestDisplacement(), 0);
}

TEST_F(MeshDeformerTest, ReducerZeroMakesPressesHarmless) {
  MeshDeformer& d = ball();
  d.attenutedReducer = 0;
  const std::vector<Vec3> rest = meshOf(d).positions;
  for (int i = 0; i < 30; ++i) {
    d.AddDeformingForce(topPress(d), 50);
    frame();
  }
  EXPECT_EQ(meshOf(d).positions, rest);
}

// Twice the x scale: a vertex is pushed as if it were twice as far from the press (the fall-off
// is measured in world-scaled units).
TEST_F(MeshDeformerTest, DoublingTheXScaleHalvesTheFallOffDistance) {
  const float dt = 1.0f / 60;
  for (float scale : {1.0f, 2.0f}) {
    GameObject& o = slimeBall("Slime" + std::to_string(scale), {});
    o.transform().setLocalScale({scale, scale, scale});
    MeshDeformer& d = deformerOn<MeshDeformer>(o);
    frame();  // starts and takes the scale
    const Vec3 localPress{0, 0.6f, 0};
    d.AddDeformingForce(o.transform().transformPoint(localPress), 10);
    for (size_t i = 0; i < d.core().vertexCount(); i += 97) {
      const float worldDistance = (d.core().originalVertex(i) - localPress).length() * scale;
      EXPECT_NEAR(d.core().vertexVelocity(i).length(), 10 * dt / (1 + worldDistance * worldDistance), 1e-5f)
          << "scale " << scale << ", vertex " << i;
    }
    o.setActive(false);
  }
}

// Two equal bodies pressed alike: one is switched off for half a second after its 4th frame;
// switched on again, its next frame is the other body's 5th.
TEST_F(MeshDeformerTest, DisablingInMidWobbleFreezesItAndEnablingResumesItFromThere) {
  MeshDeformer& paused = ball({-1, 0, 0});
  MeshDeformer& steady = ball({1, 0, 0});
  for (MeshDeformer* d : {&paused, &steady}) d->AddDeformingForce(topPress(*d), 20);
  frame(4);
  paused.setEnabled(false);
  const std::vector<Vec3> frozen = meshOf(paused).positions;
  frame();
  const std::vector<Vec3> fifth = meshOf(steady).positions;
  frame(29);
  EXPECT_EQ(meshOf(paused).positions, frozen) << "a disabled body kept moving";
  paused.setEnabled(true);
  frame();
  const std::vector<Vec3>& resumed = meshOf(paused).positions;
  ASSERT_EQ(resumed.size(), fifth.size());
  float worst = 0;
  for (size_t i = 0; i < fifth.size(); ++i) worst = std::max(worst, (resumed[i] - fifth[i]).length());
  EXPECT_LT(worst, 1e-5f);
  EXPECT_NE(resumed, frozen);
}

TEST_F(MeshDeformerTest, ABodyWithoutAMeshWarnsOnceAndDoesNothing) {
  GameObject& o = sphere("Bare", {}, 0.5f);
  MeshDeformer& d = deformerOn<MeshDeformer>(o);
  frame();
  d.AddDeformingForce({0, 0.6f, 0}, 10);
  frame(10);
  EXPECT_FALSE(d.initialised());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("MeshDeformer on \"Bare\" has no mesh"), std::string::npos) << warnings[0];
}

TEST_F(MeshDeformerTest, PressesBeforeTheFirstEnableAreIgnored) {
  GameObject& o = slimeBall("Late", {});
  MeshDeformer& d = deformerOn<MeshDeformer>(o);
  d.setEnabled(false);
  frame();
  d.AddDeformingForce({0, 0.6f, 0}, 100);
  frame(5);
  d.setEnabled(true);
  frame(5);
  EXPECT_TRUE(d.initialised());
  EXPECT_EQ(d.largestDisplacement(), 0);
}

TEST_F(MeshDeformerTest, AZeroXScaleHoldsTheBodyStillAndFinite) {
  MeshDeformer& d = ball();
  d.AddDeformingForce(topPress(d), 20);
  frame(3);
  d.transform().setLocalScale({0, 1, 1});
  const std::vector<Vec3> held = meshOf(d).positions;
  d.AddDeformingForce({0, 0.6f, 0}, 20);
  frame(20);
  EXPECT_EQ(meshOf(d).positions, held);
  d.transform().setLocalScale({1, 1, 1});
  frame(20);
  for (Vec3 p : meshOf(d).positions) ASSERT_TRUE(platform::isFinite(p));
  EXPECT_NE(meshOf(d).positions, held);
}

TEST_F(MeshDeformerTest, SteadyFramesOfAPressedBodyAllocateNothing) {
  MeshDeformer& d = ball();
  frame(2);
  AllocationCounter allocations;
  for (int i = 0; i < 60; ++i) {
    d.AddDeformingForce(topPress(d), 10);
    frame();
  }
  EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
