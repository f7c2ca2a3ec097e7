// Bone chains turned into bodies, the distance and friction joints, and the position limits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SlimeWorld.h"
#include "platform/physics/Physics.h"
#include "slime_body/DistanceJoint3D.h"
#include "slime_body/FrictionJoint3D.h"
#include "slime_body/ObjectLimitRoller.h"
#include "slime_body/RopeRoot.h"

using namespace platform;

namespace {

// Checks how RopeRoot turns a chain of bones into physics bodies, and tests the joints and the
// position limiter by themselves. RopeRoot walks the bones below it and makes one body for each,
// kept under a shared static container; CopySource lists the bodies and CopyDestination the bones
// that copy them, index for index. A DistanceJoint3D ties each body to the parent bone's object.
// The joint tests use weightless bodies and count physics steps, so the results can be worked out
// by hand.
class RopeJointsTest : public SlimeWorld {
 protected:
  // The container is static and would carry over into the next test, whose child counts would then
  // be wrong.
  ~RopeJointsTest() override { RopeRoot::RigidBodyContainer.reset(); }
  GameObject& bone(const std::string& name, GameObject* parent, Vec3 position) {
    GameObject& o = world().createObject(name);
    if (parent) o.transform().setParent(&parent->transform());
    // The position is set in world space after parenting, so the coordinates in the tests are
    // world positions whatever the parent's place.
    o.transform().setPosition(position);
    return o;
  }
  static std::vector<std::string> names(const std::vector<Ref<GameObject>>& objects) {
    std::vector<std::string> out;
    // A dead reference becomes a readable entry, so a lost object shows up as a failed comparison
    // and not as a crash.
    for (const auto& o : objects) out.push_back(o ? o->name() : "(gone)");
    return out;
  }
};

TEST_F(RopeJointsTest, ARootWithoutChildrenMakesNoBodies) {
  GameObject& root = bone("Root", nullptr, {0, 3, 0});
  RopeRoot& rope = *root.addComponent<RopeRoot>();
  frame(3);
  EXPECT_TRUE(rope.CopySource.empty());
  EXPECT_TRUE(rope.CopyDestination.empty());
  // The container is created even when there is nothing to put in it, so it can be dereferenced
  // here.
  EXPECT_EQ(RopeRoot::RigidBodyContainer->transform().childCount(), 0);
}

TEST_F(RopeJointsTest, BodiesFollowTheChainDepthFirstEachLinkedToItsParentBone) {
  GameObject& root = bone("Root", nullptr, {0, 6, 0});
  GameObject& a = bone("A", &root, {0, 5, 0});
  GameObject& a1 = bone("A1", &a, {0, 4, 0});
  bone("A11", &a1, {0, 3, 0});
  GameObject& b = bone("B", &root, {1, 5, 0});
  bone("B1", &b, {1, 4.5f, 0});
  RopeRoot& rope = *root.addComponent<RopeRoot>();
  // A whole branch is finished before its sibling starts: A11 comes before B. The root itself gets
  // no body. The lists are complete as soon as the component is added, with no frame in between.
  const std::vector<std::string> order = {"A", "A1", "A11", "B", "B1"};
  EXPECT_EQ(names(rope.CopySource), order);
  EXPECT_EQ(names(rope.CopyDestination), order);
  GameObject& container = *RopeRoot::RigidBodyContainer;
  EXPECT_EQ(container.name(), "RopeRigidbodyContainer");
  EXPECT_EQ(container.transform().childCount(), 5);
  // Each body: at the container, frozen, held at its bone's length from the parent bone.
  const float lengths[] = {1, 1, 1, 1.41421356f, 0.5f};
  const char* parents[] = {"Root", "A", "A1", "Root", "B"};
  for (size_t i = 0; i < order.size(); ++i) {
    GameObject& body = *rope.CopySource[i];
    // The bodies start at the container and not at their bones, so the stored Distance has to come
    // from the bones.
    EXPECT_EQ(body.transform().position(), container.transform().position()) << order[i];
    ASSERT_NE(body.getComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(body.getComponent<Rigidbody>()->freezeRotation());
    EXPECT_FLOAT_EQ(body.getComponent<SphereCollider>()->radius(), 0.1f);
    const auto* joint = body.getComponent<DistanceJoint3D>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->ConnectedRigidbody->name(), parents[i]) << order[i];
    EXPECT_FLOAT_EQ(joint->Distance, lengths[i]) << order[i];
    // Measuring at the start would overwrite the bone length with the distance from the container.
    EXPECT_FALSE(joint->DetermineDistanceOnStart);
  }
  // A second rope shares the container.
  GameObject& other = bone("Other", nullptr, {5, 6, 0});
  bone("C", &other, {5, 5, 0});
  other.addComponent<RopeRoot>();
  EXPECT_EQ(container.transform().childCount(), 6);
}

TEST_F(RopeJointsTest, TheBonesTakeTheirBodiesPlacesWithTheOffsets) {
  GameObject& root = bone("Root", nullptr, {0, 3, 0});
  GameObject& tip = bone("Tip", &root, {0, 2, 0});
  RopeRoot& rope = *root.addComponent<RopeRoot>();
  // The offsets are set after the bodies have been made and still count, because they are applied
  // when a bone copies its body.
  rope.PositionOffset = {0.5f, 0, 0};
  rope.RotationOffset = {0, 0, 90};
  frame(30);
  const Vec3 body = rope.CopySource[0]->transform().position();
  const Vec3 at = tip.transform().position();
  EXPECT_NEAR(at.x, body.x + 0.5f, 1e-4f);
  EXPECT_NEAR(at.y, body.y, 1e-4f);
  // The body's rotation is frozen, so the whole 90 degrees comes from the offset.
  EXPECT_NEAR(tip.transform().eulerAngles().z, 90, 1e-3f);
  // The chain hangs: the body is held a unit from the root, below it.
  EXPECT_NEAR(distance(body, root.transform().position()), 1, 0.05f);
  EXPECT_LT(body.y, 3);
}

TEST_F(RopeJointsTest, ADistanceJointPullsABodyBackToItsDistanceInOneStep) {
  GameObject& anchor = bone("Anchor", nullptr, {0, 0, 0});
  // Three starts lie beyond the distance of 2 and the last, about 0.71 away, lies inside it, so
  // the joint must push out as well as pull in.
  for (Vec3 start : {Vec3{3, 0, 0}, Vec3{0, -3, 0}, Vec3{1.2f, 2, -2}, Vec3{0.5f, 0.5f, 0}}) {
    GameObject& o = sphere("Weight", start, 0.1f);
    Rigidbody& rb = body(o);
    rb.setUseGravity(false);
    auto* joint = o.addComponent<DistanceJoint3D>();
    joint->ConnectedRigidbody = Ref<GameObject>(&anchor);
    joint->DetermineDistanceOnStart = false;
    joint->Distance = 2;
    joint->Spring = 0;
    runSteps(1);
    EXPECT_NEAR(distance(o.transform().position(), anchor.transform().position()), 2, 1e-4f) << start.x;
    // A dot product of 1 between the unit directions means that the weight still lies on the same
    // line from the anchor, which sits at the origin.
    EXPECT_NEAR(dot(o.transform().position().normalized(), start.normalized()), 1, 1e-5f) << "it moved along the link";
    // Switched off, so the weight of one round cannot touch the next.
    o.setActive(false);
  }
}

TEST_F(RopeJointsTest, ADistanceJointKeepsOnlyTheSwingAroundItsAnchorAndMeasuresOnStart) {
  GameObject& anchor = bone("Anchor", nullptr, {0, 5, 0});
  GameObject& o = sphere("Weight", {0, 3, 0}, 0.1f);
  Rigidbody& rb = body(o);
  rb.setUseGravity(false);
  rb.setVelocity({2, -4, 0});
  // DetermineDistanceOnStart keeps its default here, so the joint takes its length from the
  // placement: 5 - 3 = 2.
  auto* joint = o.addComponent<DistanceJoint3D>();
  joint->ConnectedRigidbody = Ref<GameObject>(&anchor);
  joint->Spring = 0;
  joint->Damper = 5;
  runSteps(1);
  EXPECT_FLOAT_EQ(joint->Distance, 2);
  // Straight below the anchor, only the sideways part is left, damped by 1 + 5 * 0.02.
  EXPECT_NEAR(rb.velocity().x, 2 / 1.1f, 1e-3f);
  EXPECT_NEAR(rb.velocity().y, 0, 1e-3f);
}

TEST_F(RopeJointsTest, AFrictionJointBleedsAShareOfTheVelocityEachStep) {
  // With 0.5 each step halves the speed, 4 to 2 to 1, and the spin goes from 2 to 1 to 0.5. With 0
  // both must stay as they were.
  for (float friction : {0.0f, 0.5f}) {
    GameObject& o = sphere("Slider", {0, 0, 0}, 0.1f);
    Rigidbody& rb = body(o);
    rb.setUseGravity(false);
    rb.setVelocity({4, 0, 0});
    rb.setAngularVelocity({0, 2, 0});
    o.addComponent<FrictionJoint3D>()->Friction = friction;
    runSteps(2);
    EXPECT_NEAR(rb.velocity().x, 4 * (1 - friction) * (1 - friction), 1e-3f) << friction;
    EXPECT_NEAR(rb.angularVelocity().y, 2 * (1 - friction) * (1 - friction), 0.05f) << friction;
    o.setActive(false);
  }
}

TEST_F(RopeJointsTest, TheLimitRollerKeepsAnObjectInItsBoxOfLocalPositions) {
  struct Case {
    Vec3 from, expected;
  };
  GameObject& parent = world().createObject("Parent");
  // Away from the origin, so that limiting world positions by mistake would give different
  // results.
  parent.transform().setPosition({10, 10, 10});
  GameObject& o = world().createObject("Rolled");
  o.transform().setParent(&parent.transform());
  o.addComponent<ObjectLimitRoller>();
  // Each axis is held between 0 and 1 separately: (-2, 3, 0.2) becomes (0, 1, 0.2), with z
  // untouched. The limits themselves are allowed, so (1, 1, 1) stays.
  for (Case c : {Case{{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}, Case{{-2, 3, 0.2f}, {0, 1, 0.2f}},
                 Case{{5, -5, 5}, {1, 0, 1}}, Case{{1, 1, 1}, {1, 1, 1}}}) {
    o.transform().setLocalPosition(c.from);
    frame();
    EXPECT_EQ(o.transform().localPosition(), c.expected);
  }
}

}  // namespace
