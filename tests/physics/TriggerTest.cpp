// Triggers: one enter and one exit per overlap, to both objects, also when a side goes away.

#include "../support/PhysicsWorldTest.h"

using namespace platform;

// Switches another collider off from inside its own enter callback.
class SwitchOffOnEnter : public Behaviour {
 public:
  static void describe(TypeBuilder<SwitchOffOnEnter>&) {}
  // Set by the test and not owned; while it is null the callback does nothing.
  Collider* victim = nullptr;
  // Runs while the enters of a step are being delivered, so the victim can go off before its own
  // enter has been sent.
  void onTriggerEnter(Collider&) override {
    if (victim) victim->setEnabled(false);
  }
};
REGISTER_TYPE(SwitchOffOnEnter);

namespace {

// Each test starts with a trigger zone reaching from -2 to 2 on each axis and a recorder on it.
// The zone has no body, so whatever is to set it off must bring one.
class TriggerTest : public PhysicsWorldTest {
 protected:
  TriggerTest() {
    zone_ = &box("Zone", {0, 0, 0}, {4, 4, 4});
    zone_->getComponent<BoxCollider>()->setTrigger(true);
    onZone_ = &recorder(*zone_);
  }
  // A kinematic ball that the test moves by its transform.
  GameObject& carriedBall(Vec3 at) {
    GameObject& ball = sphere("Ball", at);
    // A kinematic body is not pulled down by gravity, yet it is enough for the zone to notice the
    // ball.
    body(ball).setKinematic(true);
    return ball;
  }
  GameObject* zone_;
  EventRecorder* onZone_;
};

TEST_F(TriggerTest, ABallFallingThroughGetsOneEnterAndOneExit) {
  GameObject& ball = sphere("Ball", {0, 6, 0});
  body(ball);
  EventRecorder& onBall = recorder(ball);
  // In 2.5 s the ball drops about 30 units, right through the zone. It overlaps for many steps,
  // and still the exact lists allow one enter and one exit.
  runSeconds(2.5);
  EXPECT_LT(ball.transform().position().y, -6);  // a trigger stops nothing
  EXPECT_EQ(onZone_->events, (std::vector<std::string>{"triggerEnter Ball", "triggerExit Ball"}));
  EXPECT_EQ(onBall.events, (std::vector<std::string>{"triggerEnter Zone", "triggerExit Zone"}));
}

TEST_F(TriggerTest, StayingInsideReportsNothingMore) {
  GameObject& ball = carriedBall({0, 0, 10});
  runSteps(2);
  ball.transform().setPosition({0, 0, 0});
  runSeconds(1);
  // Moves within the zone, which must count as the same overlap and not as leaving and entering
  // again.
  ball.transform().setPosition({0.5f, 0, 0});
  runSeconds(1);
  EXPECT_EQ(onZone_->events, std::vector<std::string>{"triggerEnter Ball"});
  ball.transform().setPosition({0, 0, 10});
  runSteps(2);
  EXPECT_EQ(onZone_->events, (std::vector<std::string>{"triggerEnter Ball", "triggerExit Ball"}));
}

TEST_F(TriggerTest, TwoStaticCollidersNeverTrigger) {
  box("Wall", {0, 0, 0});  // inside the zone, but neither has a body
  runSeconds(0.5);
  EXPECT_TRUE(onZone_->events.empty());
}

TEST_F(TriggerTest, LeavingByBeingSwitchedOffOrDestroyedIsAnExit) {
  struct Case {
    const char* what;
    void (*leave)(World& world, GameObject& zone, GameObject& ball);
    // False only means that the ball's own events are not checked; it does not claim that the ball
    // hears nothing.
    bool ballHearsIt;
  };
  const Case cases[] = {
      {"the ball's collider is disabled",
       [](World&, GameObject&, GameObject& ball) { ball.getComponent<SphereCollider>()->setEnabled(false); }, true},
      {"the zone's collider is disabled",
       [](World&, GameObject& zone, GameObject&) { zone.getComponent<BoxCollider>()->setEnabled(false); }, true},
      {"the ball is deactivated", [](World&, GameObject&, GameObject& ball) { ball.setActive(false); }, false},
      {"the ball is destroyed", [](World& w, GameObject&, GameObject& ball) { w.destroy(ball); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case leaves the zone's collider off, so it is switched on again before the next
    // ball arrives. The clearing then drops the events of the case before.
    zone_->getComponent<BoxCollider>()->setEnabled(true);
    onZone_->events.clear();
    GameObject& ball = carriedBall({0, 0, 0});
    // Tells after the case whether the ball still exists, since one of the cases destroys it and
    // the plain reference must not be used then.
    Ref<GameObject> stillThere(&ball);
    EventRecorder& onBall = recorder(ball);
    runSteps(2);
    c.leave(world(), *zone_, ball);
    runSteps(2);
    EXPECT_EQ(onZone_->events, (std::vector<std::string>{"triggerEnter Ball", "triggerExit Ball"}));
    if (c.ballHearsIt) {
      EXPECT_EQ(onBall.events, (std::vector<std::string>{"triggerEnter Zone", "triggerExit Zone"}));
    }
    // Where the ball was only disabled or deactivated it is still there, and is removed so that it
    // cannot take part in the next case.
    if (GameObject* left = stillThere.get()) world().destroy(*left);
    runSteps(1);
  }
}

TEST_F(TriggerTest, ATriggerCarriedByABodyFindsStaticColliders) {
  GameObject& wall = box("Wall", {10, 0, 0});
  EventRecorder& onWall = recorder(wall);
  GameObject& blade = box("Blade", {6, 0, 0});
  blade.getComponent<BoxCollider>()->setTrigger(true);
  Rigidbody& bladeBody = body(blade);
  bladeBody.setKinematic(true);
  EventRecorder& onBlade = recorder(blade);
  runSteps(2);
  // The blade goes from 6 to 10 in 40 steps. Its front face starts at 6.5 and reaches the wall's
  // at 9.5 after about 30 of them, and it ends inside the wall, so there is an enter and no exit.
  for (int i = 0; i < 40; ++i) {
    blade.transform().translate({0.1f, 0, 0}, Space::World);
    runSteps(1);
  }
  EXPECT_EQ(onWall.events, (std::vector<std::string>{"triggerEnter Blade"}));
  EXPECT_EQ(onBlade.events, (std::vector<std::string>{"triggerEnter Wall"}));
  EXPECT_NEAR(blade.transform().position().x, 10, 1e-4);  // pushed by nothing
}

TEST_F(TriggerTest, SwitchingOneOfTwoOverlapsOffEndsOnlyThatOne) {
  GameObject& ball = carriedBall({0, 0, 0});
  GameObject& other = carriedBall({0.5f, 0, 0});
  // carriedBall names each ball "Ball", and the recorded events tell objects apart by name only.
  other.setName("Other");
  EventRecorder& onBall = recorder(ball);
  runSteps(2);
  EXPECT_EQ(onZone_->count("triggerEnter Ball"), 1);
  EXPECT_EQ(onZone_->count("triggerEnter Other"), 1);
  other.getComponent<SphereCollider>()->setEnabled(false);
  // No step runs between the switch and this check: the exit is delivered from within setEnabled.
  EXPECT_EQ(onZone_->count("triggerExit Other"), 1);
  // The two balls overlap each other as well, but neither is a trigger, so the zone's enter is all
  // this one hears.
  EXPECT_EQ(onBall.events, std::vector<std::string>{"triggerEnter Zone"});
}

TEST_F(TriggerTest, AnEnterCancelledByAnEarlierCallbackIsNeverSentNorEnded) {
  GameObject& ball = carriedBall({0, 0, 0});
  GameObject& other = carriedBall({0.5f, 0, 0});
  other.setName("Other");
  EventRecorder& onOther = recorder(other);
  // Both balls enter in the same step. The enter for the first makes the zone switch the second
  // one's collider off while that one's enter is still waiting.
  zone_->addComponent<SwitchOffOnEnter>()->victim = other.getComponent<SphereCollider>();
  // Further steps give a late enter, or an exit without its enter, the chance to show up.
  runSteps(3);
  EXPECT_EQ(onZone_->events, std::vector<std::string>{"triggerEnter Ball"});
  EXPECT_TRUE(onOther.events.empty());
  (void)ball;
}

}  // namespace
