// Ray casts: the nearest collider wins, within the layers, the distance and the triggers asked for.

#include <functional>

#include "../support/PhysicsWorldTest.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {

class RaycastTest : public PhysicsWorldTest {
 protected:
  // A near and a far box straight ahead of the origin along +z.
  void twoBoxes() {
    // A box made without a size has sides of 1, so the near faces are at z = 4.5 and 9.5.
    near_ = &box("Near", {0, 0, 5});
    far_ = &box("Far", {0, 0, 10});
  }
  // These stay set after a case, which is how the next case finds the boxes it has to destroy.
  GameObject* near_ = nullptr;
  GameObject* far_ = nullptr;
};

// One ray from the origin along +z, cast right after a change to the near box. The expected
// distance is also the z of the hit point, because the ray starts at 0.
struct RayCase {
  const char* what;
  std::function<void(GameObject& near)> change;
  float maxDistance;
  int layerMask;
  QueryTriggers triggers;
  const char* expected;  // nullptr: no hit
  float distance;
};

TEST_F(RaycastTest, FindsTheNearestColliderItIsAllowedToSee) {
  // Layer n is bit n of the mask, so 1 << 5 sees just layer 5 and 1 << 0 just layer 0, where the
  // far box is. The limits 4.4 and 4.6 fall on either side of the near face at 4.5. A scale of 3
  // moves that face to 5 - 1.5 = 3.5.
  const RayCase cases[] = {
      {"nearest of two", [](GameObject&) {}, Physics::kUnlimited, Physics::kDefaultRaycastLayers,
       QueryTriggers::Collide, "Near", 4.5f},
      {"layer 2 is not seen", [](GameObject& n) { n.setLayer(2); }, Physics::kUnlimited,
       Physics::kDefaultRaycastLayers, QueryTriggers::Collide, "Far", 9.5f},
      {"layer 2 seen when asked for", [](GameObject& n) { n.setLayer(2); }, Physics::kUnlimited, Physics::kAllLayers,
       QueryTriggers::Collide, "Near", 4.5f},
      {"only the layers in the mask", [](GameObject& n) { n.setLayer(5); }, Physics::kUnlimited, 1 << 5,
       QueryTriggers::Collide, "Near", 4.5f},
      {"other layers left out", [](GameObject& n) { n.setLayer(5); }, Physics::kUnlimited, 1 << 0,
       QueryTriggers::Collide, "Far", 9.5f},
      {"a disabled collider is not seen", [](GameObject& n) { n.getComponent<BoxCollider>()->setEnabled(false); },
       Physics::kUnlimited, Physics::kDefaultRaycastLayers, QueryTriggers::Collide, "Far", 9.5f},
      {"an inactive object is not seen", [](GameObject& n) { n.setActive(false); }, Physics::kUnlimited,
       Physics::kDefaultRaycastLayers, QueryTriggers::Collide, "Far", 9.5f},
      {"short of the near box", [](GameObject&) {}, 4.4f, Physics::kDefaultRaycastLayers, QueryTriggers::Collide,
       nullptr, 0},
      {"just reaching the near box", [](GameObject&) {}, 4.6f, Physics::kDefaultRaycastLayers,
       QueryTriggers::Collide, "Near", 4.5f},
      {"a trigger is hit by default", [](GameObject& n) { n.getComponent<BoxCollider>()->setTrigger(true); },
       Physics::kUnlimited, Physics::kDefaultRaycastLayers, QueryTriggers::Collide, "Near", 4.5f},
      {"a trigger can be looked through", [](GameObject& n) { n.getComponent<BoxCollider>()->setTrigger(true); },
       Physics::kUnlimited, Physics::kDefaultRaycastLayers, QueryTriggers::Ignore, "Far", 9.5f},
      {"moved away this frame", [](GameObject& n) { n.transform().setPosition({5, 0, 5}); }, Physics::kUnlimited,
       Physics::kDefaultRaycastLayers, QueryTriggers::Collide, "Far", 9.5f},
      {"scaled by its object", [](GameObject& n) { n.transform().setLocalScale({3, 3, 3}); }, Physics::kUnlimited,
       Physics::kDefaultRaycastLayers, QueryTriggers::Collide, "Near", 3.5f},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (near_) world().destroy(*near_);
    if (far_) world().destroy(*far_);
    // A destroyed object can still be hit until the frame ends, so without this step the previous
    // boxes could be hit in place of the new ones.
    runSteps(1);
    twoBoxes();
    runSteps(1);
    // No step runs between the change and the ray, so the query must see the new layer, position,
    // scale or enabled state at once.
    c.change(*near_);
    RaycastHit hit;
    bool found = Physics::raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, c.maxDistance, c.layerMask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3);
  }
}

TEST_F(RaycastTest, HitsASphereAtItsSurfaceWithTheSurfaceNormal) {
  sphere("Ball", {1, 0, 10}, 2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The ray passes 1 unit beside the centre of a sphere of radius 2, so it enters sqrt(4 - 1) =
  // 1.73 before z = 10, at about 8.27.
  float expectedZ = 10 - std::sqrt(4.0f - 1.0f);
  EXPECT_NEAR(hit.point.z, expectedZ, 1e-3);
  Vec3 outward = (hit.point - Vec3{1, 0, 10}).normalized();
  EXPECT_NEAR(dot(hit.normal, outward), 1, 1e-3);
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(RaycastTest, ADestroyedObjectIsGoneAtTheEndOfTheFrame) {
  GameObject& b = box("Crate", {0, 0, 5});
  world().destroy(b);
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}));  // still there during this frame
  runSteps(1);
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(RaycastTest, ABodyIsFoundThroughAnyOfItsColliders) {
  GameObject& parent = box("Cart", {0, 0, 10});
  Rigidbody& rb = body(parent);
  rb.setUseGravity(false);
  GameObject& child = world().createObject("Wheel");
  child.transform().setParent(&parent.transform(), false);
  // Relative to the cart at z = 10, so the wheel is centred on (3, 0, 10) and its near side is at
  // z = 9. It spans x from 2 to 4, clear of the cart's box, so each ray below can meet only one of
  // the two colliders.
  child.transform().setLocalPosition({3, 0, 0});
  child.addComponent<SphereCollider>()->setRadius(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({3, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), &child);
  // The wheel has no body of its own, so the hit names the wheel as the object but the cart's body
  // as the rigidbody.
  EXPECT_EQ(hit.rigidbody(), &rb);
  EXPECT_NEAR(hit.distance, 9, 1e-3);
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), &parent);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3);
}

TEST_F(RaycastTest, ARayWithoutADirectionOrWithNotANumberIsRefused) {
  // Gives a valid ray something to hit, so an empty world cannot be the reason for the false
  // results. Each refusal must also warn once.
  box("Crate", {0, 0, 5});
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::raycast({std::nanf(""), 0, 0}, {0, 0, 1}));
  EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
