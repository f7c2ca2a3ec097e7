// Bodies: falling and resting, forces and explosions, transforms and bodies moving each other.

#include <algorithm>
#include <cmath>

#include "../support/PhysicsWorldTest.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {

using RigidbodyTest = PhysicsWorldTest;

// The centre falls 19.5 units before the ball touches, which takes about 2 s at 9.81, so the five
// seconds leave some three to settle.
TEST_F(RigidbodyTest, ABallDroppedFromTwentyComesToRestOnAStaticBox) {
  GameObject& floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& ball = sphere("Ball", {0, 20, 0}, 0.5f);
  Rigidbody& rb = body(ball);
  EventRecorder& onBall = recorder(ball);
  EventRecorder& onFloor = recorder(floor);

  runSeconds(1);
  EXPECT_LT(ball.transform().position().y, 20 - 4);  // about 4.9 m fallen in the first second
  runSeconds(4);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(rb.velocity().length(), 0, 0.05f);
  // The whole list is compared, so a second enter from a small bounce would fail here as well as a
  // missing one.
  EXPECT_EQ(onBall.events, std::vector<std::string>{"collisionEnter Floor"});
  EXPECT_EQ(onFloor.events, std::vector<std::string>{"collisionEnter Ball"});
}

TEST_F(RigidbodyTest, ACollisionTellsEachSideWhoItMetWhereAndHowFast) {
  GameObject& floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject& ball = sphere("Ball", {0, 2, 0}, 0.5f);
  Rigidbody& rb = body(ball);
  EventRecorder& onBall = recorder(ball);
  EventRecorder& onFloor = recorder(floor);
  // Falling 1.5 units takes about 0.55 s, so the contact is well past when the run ends.
  runSeconds(1.5);
  // Stops the test here if no contact came, since lastCollision only means something after a
  // callback.
  ASSERT_EQ(onBall.count("collisionEnter Floor"), 1);
  float impactSpeed = std::sqrt(2 * 9.81f * 1.5f);  // fell 1.5 units before touching

  const Collision& seenByBall = onBall.lastCollision;
  EXPECT_EQ(seenByBall.collider, floor.getComponent<BoxCollider>());
  // The floor has a collider but no body, so the ball is told of no rigidbody.
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  // The velocity is the receiver's own minus the other's: about -5.4 for the falling ball and +5.4
  // for the floor. The tolerance leaves room for one 0.02 s step of gravity, which changes the
  // speed by about 0.2.
  EXPECT_NEAR(seenByBall.relativeVelocity.y, -impactSpeed, 0.25f);
  ASSERT_GE(seenByBall.contactCount, 1);
  EXPECT_NEAR(seenByBall.contacts[0].normal.y, 1, 1e-3);  // from the floor towards the ball
  EXPECT_NEAR(seenByBall.contacts[0].point.y, 0, 0.05f);

  const Collision& seenByFloor = onFloor.lastCollision;
  EXPECT_EQ(seenByFloor.collider, ball.getComponent<SphereCollider>());
  EXPECT_EQ(seenByFloor.rigidbody, &rb);
  EXPECT_NEAR(seenByFloor.relativeVelocity.y, impactSpeed, 0.25f);
  EXPECT_NEAR(seenByFloor.contacts[0].normal.y, -1, 1e-3);
}

// Shared by the force and torque tables; in the torque table the expected speed is an angular one,
// about y.
struct ForceCase {
  const char* what;
  ForceMode mode;
  float expectedSpeedAfterOneStep;  // for a push of 10 along x on a body of mass 2
};

// The four pushes of 10 come out as speeds of 0.1, 0.2, 5 and 10, far enough apart that no mode
// can pass for another.
TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnRules) {
  const ForceCase cases[] = {
      {"force: over one step, divided by the mass", ForceMode::Force, 10.0f / 2 * 0.02f},
      {"acceleration: over one step, whatever the mass", ForceMode::Acceleration, 10.0f * 0.02f},
      {"impulse: at once, divided by the mass", ForceMode::Impulse, 10.0f / 2},
      {"velocity change: at once, whatever the mass", ForceMode::VelocityChange, 10.0f},
  };
  float x = 0;
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Balls of earlier cases stay in the world, so each new one starts 10 units further along x,
    // clear of the rest.
    GameObject& ball = sphere("Ball", {x += 10, 0, 0});
    Rigidbody& rb = body(ball);
    rb.setUseGravity(false);
    // With a mass of 1 the modes that divide by the mass would give the same result as those that
    // do not.
    rb.setMass(2);
    rb.addForce({10, 0, 0}, c.mode);
    runSteps(1);
    EXPECT_NEAR(rb.velocity().x, c.expectedSpeedAfterOneStep, 1e-4);
  }
}

// With an inertia of 0.2 the expected spins are 1, 0.2, 50 and 10.
TEST_F(RigidbodyTest, TorqueModesSpinByTheSameRules) {
  // A ball of mass 2 and radius 0.5 has a moment of inertia of 2/5 · 2 · 0.25 = 0.2.
  const ForceCase cases[] = {
      {"torque: over one step, divided by the inertia", ForceMode::Force, 10.0f / 0.2f * 0.02f},
      {"angular acceleration: over one step", ForceMode::Acceleration, 10.0f * 0.02f},
      {"angular impulse: at once, divided by the inertia", ForceMode::Impulse, 10.0f / 0.2f},
      {"angular velocity change: at once", ForceMode::VelocityChange, 10.0f},
  };
  float x = 0;
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& ball = sphere("Ball", {x += 10, 0, 0});
    // The torque is given in world axes, so the spin must still be about world y. A ball's inertia
    // is the same about each axis, so the tilt leaves the expected numbers alone.
    ball.transform().setEulerAngles({30, 40, 0});  // its own axes are not the world's
    Rigidbody& rb = body(ball);
    rb.setUseGravity(false);
    rb.setMass(2);
    rb.addTorque({0, 10, 0}, c.mode);
    runSteps(1);
    // The tolerance is one percent of the expected value, because the spins range from 0.2 to 50
    // and a fixed margin would be too loose for one end or too tight for the other.
    EXPECT_NEAR(rb.angularVelocity().y, c.expectedSpeedAfterOneStep, 0.01f * c.expectedSpeedAfterOneStep);
  }
}

TEST_F(RigidbodyTest, ARelativeForcePushesAlongTheBodysOwnAxes) {
  GameObject& ball = sphere("Ball", {0, 0, 0});
  ball.transform().setEulerAngles({0, 90, 0});  // its +z now points along world +x
  Rigidbody& rb = body(ball);
  rb.setUseGravity(false);
  // No step is run before the checks: a velocity change must show in velocity() at once.
  rb.addRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb.velocity().x, 3, 1e-4);
  EXPECT_NEAR(rb.velocity().z, 0, 1e-4);
}

TEST_F(RigidbodyTest, AnExplosionPushesBodiesInsideItsRadiusAndNoneOutside) {
  struct Case {
    const char* what;
    Vec3 position;
    bool pushed;
  };
  const Case cases[] = {
      {"close", {0, 1, 0.5f}, true},
      {"inside, off to a side", {1.5f, 1, 0}, true},
      {"just outside", {2.1f, 1, 0}, false},
      {"far", {0, 6, 0}, false},
  };
  const Vec3 centre{0, 1, -0.5f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The added half unit puts each piece 1 unit or more from the centre along z. "Off to a side"
    // is then sqrt(1.5² + 1²) = 1.80 away, inside the radius of 2, while "just outside" is
    // sqrt(2.1² + 1²) = 2.33 away.
    GameObject& piece = sphere("Piece", c.position + Vec3{0, 0, 0.5f}, 0.1f);
    Rigidbody& rb = body(piece);
    rb.setUseGravity(false);
    rb.addExplosionForce(5, centre, 2, 0, ForceMode::Impulse);
    Vec3 away = (piece.transform().position() - centre).normalized();
    if (c.pushed) {
      EXPECT_GT(dot(rb.velocity(), away), 0.1f);
      EXPECT_NEAR(cross(rb.velocity(), away).length(), 0, 1e-4);  // straight away from the centre
    } else {
      // The comparison is exact: with gravity off and no step run, a body out of reach must not
      // have been touched at all.
      EXPECT_EQ(rb.velocity(), Vec3{});
    }
    // Removing the piece and stepping once keeps it from meeting the pieces of later cases.
    world().destroy(piece);
    runSteps(1);
  }
}

// The push falls off in a straight line from full at the centre to nothing at the radius: 4 · (1 -
// 0.25) = 3 at 0.5 and 4 · (1 - 0.75) = 1 at 1.5. Distance is taken to the body's centre; measured
// to the surface of the nearer ball, 0.4 away, it would give 3.2.
TEST_F(RigidbodyTest, AnExplosionFadesWithDistance) {
  Rigidbody& nearer = body(sphere("Near", {0.5f, 0, 0}, 0.1f));
  Rigidbody& further = body(sphere("Far", {1.5f, 0, 0}, 0.1f));
  for (Rigidbody* rb : {&nearer, &further}) {
    rb->setUseGravity(false);
    rb->addExplosionForce(4, {0, 0, 0}, 2, 0, ForceMode::VelocityChange);
  }
  EXPECT_NEAR(nearer.velocity().x, 4 * (1 - 0.5f / 2), 1e-4);
  EXPECT_NEAR(further.velocity().x, 4 * (1 - 1.5f / 2), 1e-4);
}

TEST_F(RigidbodyTest, MovingTheTransformMovesTheBodyAndTheOtherWayRound) {
  box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  GameObject& ball = sphere("Ball", {0, 0.5f, 0});
  Rigidbody& rb = body(ball);
  // Lets the ball rest on the floor first, so that the move has to set a settled body going again.
  runSeconds(0.5);

  ball.transform().setPosition({5, 3, 0});  // a script carries it off
  RaycastHit hit;
  // The ray is cast before any step runs, so a query must already see the place the transform was
  // given.
  ASSERT_TRUE(Physics::raycast({5, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject(), &ball);
  runSeconds(2);
  EXPECT_NEAR(ball.transform().position().x, 5, 1e-3);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);  // and it falls back down from there

  rb.setPosition({-5, 0.5f, 0});
  // Setting the body's position writes the transform immediately, without waiting for a step. The
  // step below then checks that the old pose does not come back.
  EXPECT_EQ(ball.transform().position(), (Vec3{-5, 0.5f, 0}));
  runSteps(1);
  EXPECT_NEAR(rb.position().x, -5, 1e-3);
}

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndPushesOthers) {
  GameObject& pusher = box("Pusher", {-2, 0, 0});
  Rigidbody& kinematic = body(pusher);
  kinematic.setKinematic(true);
  GameObject& ball = sphere("Ball", {0, 0, 0});
  Rigidbody& pushed = body(ball);
  pushed.setUseGravity(false);
  // Moves 50 times by 0.1, from -2 to 3. At one step of 0.02 s each, that is a steady 5 units per
  // second for the contact to pass on to the ball.
  for (int i = 0; i < 50; ++i) {
    pusher.transform().translate({0.1f, 0, 0}, Space::World);
    runSteps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 3, 1e-3);  // never pushed back
  EXPECT_GT(ball.transform().position().x, 3);
  EXPECT_GT(pushed.velocity().x, 0);
}

TEST_F(RigidbodyTest, AKinematicBodySnappedToANewPlaceFlingsNothing) {
  GameObject& tray = box("Tray", {-10, 0, 0});
  body(tray).setKinematic(true);
  GameObject& ball = sphere("Ball", {0, 0, 0});
  Rigidbody& rb = body(ball);
  rb.setUseGravity(false);
  // Gives the tray a settled pose at -10 first, so that what follows is a jump and not its first
  // placement.
  runSteps(2);
  // The tray's right face lands at -0.4 and the ball's left side is at -0.5. They overlap by 0.1,
  // so some speed from being pushed apart is expected and only a large one fails.
  tray.transform().setPosition({-0.9f, 0, 0});  // lands just touching the ball
  runSteps(2);
  EXPECT_LT(rb.velocity().length(), 5);  // a nudge apart, not the 450 m/s of the jump
}

TEST_F(RigidbodyTest, ASecondBodyOnOneObjectIsRefused) {
  GameObject& ball = sphere("Ball", {0, 0, 0});
  Rigidbody& first = body(ball);
  first.setUseGravity(false);
  // This second body still has gravity on. If it took part, the ball would drop about 4.9 units in
  // the second that follows.
  body(ball);
  EXPECT_EQ(errors.size(), 1u);
  runSeconds(1);
  EXPECT_EQ(ball.transform().position(), (Vec3{0, 0, 0}));  // the ignored one does not pull it down
}

TEST_F(RigidbodyTest, BodiesAndCollidersAddedAtRunTimeFall) {
  box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  // A piece that breaks off: a collider and a body given while the game runs.
  GameObject& piece = world().createObject("Piece");
  piece.transform().setPosition({0, 5, 0});
  // The world steps with the bare object in it, so the collider and the body really arrive in a
  // running simulation.
  runSteps(5);
  piece.addComponent<BoxCollider>();
  body(piece);
  runSeconds(3);
  EXPECT_NEAR(piece.transform().position().y, 0.5f, 0.05f);

  // A resting kinematic piece let go, and a body that gets its collider later.
  GameObject& held = box("Held", {3, 4, 0});
  Rigidbody& heldBody = body(held);
  heldBody.setKinematic(true);
  GameObject& late = world().createObject("Late");
  late.transform().setPosition({-3, 4, 0});
  body(late);
  runSteps(1);
  // The body has already been through a step without a shape. Unless it takes up the collider
  // added now, it would pass through the floor.
  late.addComponent<SphereCollider>();
  runSeconds(1);
  EXPECT_NEAR(held.transform().position().y, 4, 1e-4);
  // Until here the piece has hung at 4 as a kinematic body. Switching that off must make it
  // dynamic and start it falling, with no other push.
  heldBody.setKinematic(false);
  runSeconds(3);
  EXPECT_NEAR(held.transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(late.transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, WithoutGravityABodyStaysAndFrozenRotationDoesNotTurn) {
  GameObject& floating = sphere("Floating", {0, 3, 0});
  body(floating).setUseGravity(false);
  GameObject& stiff = box("Stiff", {5, 3, 0});
  Rigidbody& stiffBody = body(stiff);
  stiffBody.setFreezeRotation(true);
  stiffBody.setUseGravity(false);
  // Both ways of turning are tried, a set spin and an impulse. A spin of 5 kept up for the second
  // would turn the box by 5 radians.
  stiffBody.setAngularVelocity({0, 5, 0});
  stiffBody.addTorque({0, 10, 0}, ForceMode::Impulse);
  runSeconds(1);
  EXPECT_EQ(floating.transform().position(), (Vec3{0, 3, 0}));
  EXPECT_NEAR(angleBetween(stiff.transform().rotation(), Quat::identity()), 0, 1e-3);
}

TEST_F(RigidbodyTest, GravityCanBeTurnedForTheWholeWorld) {
  GameObject& ball = sphere("Ball", {0, 0, 0});
  Rigidbody& rb = body(ball);
  runSteps(5);
  Physics::setGravity({2, 0, 0});
  // Clears the downward speed picked up during the five steps of normal gravity, so the y check
  // below sees the new gravity alone.
  rb.setVelocity({});
  runSeconds(1);
  EXPECT_EQ(Physics::gravity(), (Vec3{2, 0, 0}));
  // An acceleration of 2 for one second gives a speed of 2; the margin is a little over one step's
  // gain of 0.04.
  EXPECT_NEAR(rb.velocity().x, 2, 0.05f);
  EXPECT_NEAR(rb.velocity().y, 0, 1e-4f);
}

TEST_F(RigidbodyTest, TheWorldScaleOfAnObjectSizesItsCollider) {
  GameObject& parent = world().createObject("Parent");
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});  // 2 units thick once scaled, top at 0
  // Passing false keeps the local values, so the parent's scale doubles them: the floor's centre
  // goes to -1 and the ball's to 5.
  floor.transform().setParent(&parent.transform(), false);
  GameObject& ball = sphere("Ball", {0, 2.5f, 0}, 0.5f);  // a radius of 1 once scaled
  ball.transform().setParent(&parent.transform(), false);
  body(ball);
  runSeconds(4);
  EXPECT_NEAR(ball.transform().position().y, 1, 0.05f);
}

TEST_F(RigidbodyTest, APositionThatIsNotANumberNeverReachesThePhysicsWorld) {
  GameObject& crate = box("Crate", {0, 0, 5});
  GameObject& ball = sphere("Ball", {0, 3, 5});
  Rigidbody& rb = body(ball);
  rb.setUseGravity(false);

  crate.transform().setPosition({std::nanf(""), 0, 5});
  ball.transform().setPosition({0, std::nanf(""), 5});
  runSteps(3);
  ASSERT_EQ(errors.size(), 2u);  // once each, not every step
  // Counts the messages that hold the given name; callers pass the quotes too, so the name must
  // appear quoted in the error.
  auto named = [&](const char* name) {
    return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(name) != e.npos; });
  };
  EXPECT_EQ(named("\"Crate\""), 1);
  EXPECT_EQ(named("\"Ball\""), 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));  // both kept their last good place
  EXPECT_EQ(hit.gameObject(), &crate);
  ASSERT_TRUE(Physics::raycast({0, 3, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), &ball);

  // Each of the three setters refuses its value with one error of its own, taking the count from 2
  // to 5.
  rb.setPosition({std::nanf(""), 0, 0});
  rb.addForce({0, std::nanf(""), 0});
  rb.setVelocity({std::nanf(""), 0, 0});
  EXPECT_EQ(errors.size(), 5u);
  // A real position is taken up again after a refused one: the front face is now at 7 - 0.5 = 6.5.
  crate.transform().setPosition({0, 0, 7});
  runSteps(1);
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3);

  // A scale that is not a number, and a body born in no real place.
  crate.transform().setLocalScale({std::nanf(""), 1, 1});
  GameObject& lost = world().createObject("Lost");
  lost.transform().setPosition({std::nanf(""), 0, 0});
  lost.addComponent<SphereCollider>();
  body(lost);
  runSteps(3);
  EXPECT_EQ(errors.size(), 8u);  // the crate once more; the lost ball for its collider, then for its body
  crate.transform().setLocalScale({3, 3, 3});
  lost.transform().setPosition({0, 0, 2});
  runSteps(1);
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject(), &lost);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3);
  // At a height of 1.2 the ray passes over the lost ball, whose radius is 0.5. It hits the crate
  // only because that now reaches up to 1.5, with its front face at 7 - 1.5 = 5.5.
  ASSERT_TRUE(Physics::raycast({0, 1.2f, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3);  // the crate, three times bigger
}

}  // namespace
