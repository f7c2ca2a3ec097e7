// Beads that come to rest stop costing the physics; a knock wakes them; lost ones go.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/PhysicsWorldTest.h"
#include "lab/RestingBead.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

class RestingBeads : public PhysicsWorldTest {
 protected:
  // A little bowl: a floor between two sides leaning out, a wall in front and behind.
  RestingBeads() {
    box("Floor", {0.27f, -0.1f, 0}, {1.0f, 0.2f, 0.6f});
    box("Left", {-0.45f, 0.4f, 0}, {0.1f, 1.2f, 0.6f}).transform().setRotation(Quat::euler({0, 0, 30}));
    box("Right", {0.99f, 0.4f, 0}, {0.1f, 1.2f, 0.6f}).transform().setRotation(Quat::euler({0, 0, -30}));
    box("Front", {0.27f, 0.4f, -0.35f}, {2.0f, 1.2f, 0.1f});
    box("Back", {0.27f, 0.4f, 0.35f}, {2.0f, 1.2f, 0.1f});
  }

  Rigidbody& bead(const std::string& name, Vec3 at) {
    GameObject& o = sphere(name, at, 0.085f);
    o.addComponent<RestingBead>();
    return body(o);
  }
  // A little heap of beads, dropped from just above the floor.
  std::vector<Rigidbody*> heap() {
    std::vector<Rigidbody*> beads;
    for (int i = 0; i < 12; ++i)
      beads.push_back(&bead("bead" + std::to_string(i),
                            {0.18f * static_cast<float>(i % 4), 0.1f + 0.18f * static_cast<float>(i / 4), 0.05f * static_cast<float>(i % 3)}));
    return beads;
  }
  static int sleeping(const std::vector<Rigidbody*>& beads) {
    int n = 0;
    for (Rigidbody* b : beads) n += b->isSleeping();
    return n;
  }
};

TEST_F(RestingBeads, AHeapAtRestSleepsAndAKnockWakesItUntilItRestsAgain) {
  std::vector<Rigidbody*> beads = heap();
  runSeconds(4);
  EXPECT_EQ(sleeping(beads), 12);

  Rigidbody& falling = bead("falling", {0.27f, 1.2f, 0.05f});
  beads.push_back(&falling);
  int woken = 0;
  for (int i = 0; i < 40; ++i) {
    runSteps(1);
    woken = std::max(woken, 13 - sleeping(beads));
  }
  EXPECT_GT(woken, 1) << "the bead landing on the heap should move it";
  runSeconds(4);
  EXPECT_EQ(sleeping(beads), 13);
}

TEST_F(RestingBeads, ARollingBeadStaysAwakeAndALostOneIsRemoved) {
  box("Table", {6, -0.1f, 0}, {6, 0.2f, 2});
  Rigidbody& rolling = bead("rolling", {4, 0.085f, 0});
  rolling.setVelocity({2, 0, 0});
  bead("lost", {3, -11.5f, 0});
  runSeconds(0.6);
  EXPECT_FALSE(rolling.isSleeping());
  EXPECT_EQ(world().find("lost"), nullptr);
}

}  // namespace
