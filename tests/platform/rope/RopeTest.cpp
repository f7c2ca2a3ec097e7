// Ropes: they hang at their rest length, pay out through a cursor, swing after their anchor,
// and draw a strand through their particles every frame without allocating.

#include <gtest/gtest.h>

#include <algorithm>

#include "../../support/AllocationCounter.h"
#include "../../support/PhysicsWorldTest.h"
#include "platform/mesh/MeshFilter.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"
#include "platform/rope/StrandMesh.h"

using namespace platform;

namespace {

// Runs ropes in a stepped world and measures where their particles end up. rope() adds the
// MeshFilter before the Rope and then sets the rest length, and frames() advances the world by
// 1/60 second at a time, so 120 frames are two seconds. Particle 0 is the anchored end and the
// last particle the free one. The tests compare these in world space, while the drawn strand is in
// the rope object's own space.
class RopeTest : public PhysicsWorldTest {
 protected:
  Rope& rope(Vec3 anchor, float length, bool drawn = true) {
    GameObject& o = world().createObject("Rope");
    o.transform().setPosition(anchor);
    if (drawn) o.addComponent<MeshFilter>();
    Rope& r = *o.addComponent<Rope>();
    r.setRestLength(length);
    return r;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world().frame(1.0 / 60);
  }
};

TEST_F(RopeTest, ARopeHangsStraightDownAtItsRestLength) {
  Rope& r = rope({1, 5, 0}, 2);
  frames(120);
  const Vec3 end = r.particle(r.particles() - 1);
  EXPECT_NEAR(end.x, 1, 1e-3f);
  // The anchor is at y = 5 and the rope is 2 long, so the free end settles near y = 3.
  EXPECT_NEAR(end.y, 3, 0.05f);
  EXPECT_NEAR(r.currentLength(), 2, 0.05f);
  // The first particle is compared exactly, because it is held at the anchor and does not swing.
  EXPECT_EQ(r.particle(0), (Vec3{1, 5, 0}));
}

TEST_F(RopeTest, ACursorPaysTheRopeOutAndTakesItInWithinItsLimits) {
  Rope& r = rope({0, 5, 0}, 0.1f);
  GameObject& cursorObject = world().createObject("Cursor");
  // The cursor's object is put under the rope before the component is added, and the cursor takes
  // the rope above it as its own.
  cursorObject.transform().setParent(&r.transform());
  RopeCursor& cursor = *cursorObject.addComponent<RopeCursor>();
  ASSERT_EQ(cursor.rope(), &r);
  // The value is the new length, not a difference: starting from 0.1, the rope ends at 1.5 and not
  // 1.6.
  cursor.changeLength(1.5f);
  frames(120);
  EXPECT_FLOAT_EQ(cursor.length(), 1.5f);
  EXPECT_NEAR(r.currentLength(), 1.5f, 0.05f);
  cursor.changeLength(-4);
  EXPECT_FLOAT_EQ(r.restLength(), r.minLength);
  cursor.changeLength(1e9f);
  EXPECT_FLOAT_EQ(r.restLength(), r.maxLength);
}

TEST_F(RopeTest, ACursorWithoutARopeWarnsOnce) {
  RopeCursor& lost = *world().createObject("Lost").addComponent<RopeCursor>();
  lost.changeLength(1);
  lost.changeLength(2);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(RopeTest, MovingTheAnchorSwingsTheRopeBehindIt) {
  Rope& r = rope({0, 5, 0}, 2);
  // The rope comes to hang first, so the motion measured afterwards comes from the anchor alone.
  frames(60);
  r.transform().setPosition({1, 5, 0});
  frames(1);
  const Vec3 end = r.particle(r.particles() - 1);
  // The anchor jumped a whole unit, and after one frame the free end may have covered less than
  // half of it.
  EXPECT_LT(end.x, 0.5f) << "the end followed the anchor at once";
  frames(600);
  EXPECT_NEAR(r.particle(r.particles() - 1).x, 1, 0.02f) << "the swing did not settle under the anchor";
}

TEST_F(RopeTest, TheStrandRunsThroughTheParticlesInTheRopesOwnSpace) {
  Rope& r = rope({2, 4, 0}, 1.2f);
  frames(30);
  const MeshData& mesh = *r.getComponent<MeshFilter>()->drawnMesh();
  const size_t rings = r.particles();
  ASSERT_EQ(mesh.vertexCount(), StrandMesh::vertexCount(rings, r.sides));
  for (size_t ring = 0; ring < rings; ring += 5) {
    Vec3 centre;
    // Vertex k of a ring is at ring * sides + k. The vertices are spread evenly round the ring, so
    // their average is its centre.
    for (int k = 0; k < r.sides; ++k) centre += mesh.positions[ring * size_t(r.sides) + size_t(k)];
    centre = centre / float(r.sides);
    const Vec3 expected = r.transform().inverseTransformPoint(r.particle(ring));
    EXPECT_LT((centre - expected).length(), 1e-4f) << "ring " << ring;
    EXPECT_NEAR((mesh.positions[ring * size_t(r.sides)] - centre).length(), r.thickness, 1e-4f);
  }
  const uint64_t version = mesh.version;
  frames(1);
  EXPECT_GT(mesh.version, version);
}

TEST_F(RopeTest, SwingingFramesAllocateNothing) {
  Rope& r = rope({0, 5, 0}, 2);
  // These frames come before the counter starts, so what the rope sets up at the beginning is not
  // counted.
  frames(10);
  AllocationCounter allocations;
  for (int i = 0; i < 60; ++i) {
    // The anchor jumps among seven places from x = 0 to 3 while the length grows from 2 to 2.59,
    // so neither moving nor paying out may allocate.
    r.transform().setPosition({0.5f * float(i % 7), 5, 0});
    r.setRestLength(2 + 0.01f * float(i));
    frames(1);
  }
  EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(RopeTest, LengthsThatAreNotNumbersAreRefused) {
  Rope& r = rope({0, 5, 0}, 2);
  r.setRestLength(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(r.restLength(), 2);
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
