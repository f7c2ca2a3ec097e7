// Pointer events on colliders: press, drag and release reach the right behaviour.

#include "../support/PhysicsWorldTest.h"
#include "platform/input/Input.h"
#include "platform/pointer/PointerEvents.h"
#include "platform/pointer/ScreenHitTesters.h"

using namespace platform;

namespace {

using Events = std::vector<std::string>;

// Drives the pointer one frame at a time and compares the events recorded on a box in the middle
// of the view. The object under the pointer when the button goes down owns the whole gesture: it
// gets the drags and the release wherever the pointer goes. A release over that object gives
// "upAsButton" before "up", elsewhere just "up".
class PointerEventsTest : public PhysicsWorldTest {
 protected:
  PointerEventsTest() {
    mainCamera();
    target_ = &box("Target", {0, 0, 0}, {2, 2, 2});
    onTarget_ = &recorder(*target_);
  }
  // One frame with the pointer at a screen point, held or not.
  void frameWithPointer(Vec2 at, bool held) {
    // Position and button are both set before the step, so the press is tested at the new place
    // and not at the previous one.
    Input::setPointer(at);
    Input::setPointerButton(0, held);
    runSteps(1);
  }
  static constexpr Vec2 kOnTarget{640, 360};  // the middle of the screen
  static constexpr Vec2 kOffTarget{40, 40};
  GameObject* target_;
  EventRecorder* onTarget_;
};

TEST_F(PointerEventsTest, PressDragAndReleaseOverTheObject) {
  frameWithPointer(kOnTarget, true);
  frameWithPointer(kOnTarget, true);  // held still: still a drag
  frameWithPointer(kOnTarget + Vec2{10, 0}, true);
  frameWithPointer(kOnTarget, false);
  frameWithPointer(kOnTarget, false);
  // The press frame gives no drag of its own, each of the two later held frames gives one, and the
  // last frame, with the button already up, adds nothing.
  EXPECT_EQ(onTarget_->events, (Events{"down", "drag", "drag", "upAsButton", "up"}));
}

TEST_F(PointerEventsTest, AReleaseElsewhereStillGoesToThePressedObject) {
  GameObject& other = box("Other", {6, 0, 0});
  EventRecorder& onOther = recorder(other);
  frameWithPointer(kOnTarget, true);
  frameWithPointer(kOffTarget, true);
  // The pixel is computed from the other box's world position, so the release surely lands on that
  // box and its silence means something.
  Vec2 overOther = Camera::main()->worldToScreenPoint({6, 0, 0}).xy();
  frameWithPointer(overOther, false);
  EXPECT_EQ(onTarget_->events, (Events{"down", "drag", "up"}));
  EXPECT_TRUE(onOther.events.empty());
}

TEST_F(PointerEventsTest, APressOnNothingGivesNothing) {
  // The pressed object is settled in this frame. It is nothing, so the later frames have no one to
  // send to.
  frameWithPointer(kOffTarget, true);
  frameWithPointer(kOnTarget, true);  // sliding onto the object does not press it
  frameWithPointer(kOnTarget, false);
  EXPECT_TRUE(onTarget_->events.empty());
}

TEST_F(PointerEventsTest, ThoseThatCannotBePressedReceiveNothing) {
  struct Case {
    const char* what;
    void (*change)(GameObject& target);
  };
  const Case cases[] = {
      {"on layer 2", [](GameObject& t) { t.setLayer(2); }},
      {"its collider disabled", [](GameObject& t) { t.getComponent<BoxCollider>()->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*target_);
    frameWithPointer(kOnTarget, true);
    frameWithPointer(kOnTarget, false);
    EXPECT_TRUE(onTarget_->events.empty());
    // Both settings are restored whichever was changed, so the next case differs from a pressable
    // target in one way only.
    target_->setLayer(0);
    target_->getComponent<BoxCollider>()->setEnabled(true);
  }
}

TEST_F(PointerEventsTest, TheNearestColliderTakesThePress) {
  // At z = -3 this box covers the middle of the target as seen from the camera.
  GameObject& front = box("Front", {0, 0, -3}, {1, 1, 1});
  EventRecorder& onFront = recorder(front);
  frameWithPointer(kOnTarget, true);
  frameWithPointer(kOnTarget, false);
  EXPECT_EQ(onFront.events, (Events{"down", "upAsButton", "up"}));
  EXPECT_TRUE(onTarget_->events.empty());
  front.setLayer(2);  // now the ray passes through it
  frameWithPointer(kOnTarget, true);
  frameWithPointer(kOnTarget, false);
  EXPECT_EQ(onTarget_->events, (Events{"down", "upAsButton", "up"}));
}

TEST_F(PointerEventsTest, APressAndReleaseWithinOneFrameIsATap) {
  Input::setPointer(kOnTarget);
  // By the time the step runs the button is up again. The tap is seen only because both changes
  // are remembered, not just the final state.
  Input::setPointerButton(0, true);
  Input::setPointerButton(0, false);
  runSteps(1);
  EXPECT_EQ(onTarget_->events, (Events{"down", "upAsButton", "up"}));
}

TEST_F(PointerEventsTest, AnOverlayOrAScreenElementTakesThePressFirst) {
  // The block is static state shared by all tests, so it has to be cleared again before the test
  // ends.
  PointerEvents::setBlocked(true);
  frameWithPointer(kOnTarget, true);
  frameWithPointer(kOnTarget, false);
  PointerEvents::setBlocked(false);
  EXPECT_TRUE(onTarget_->events.empty());

  // kOnTarget has x = 640, so the tester claims it. The id it returns is needed to remove it,
  // after which the same press reaches the box.
  int button = ScreenHitTesters::add([](Vec2 p) { return p.x > 600; });  // a button over the right half
  frameWithPointer(kOnTarget, true);
  frameWithPointer(kOnTarget, false);
  ScreenHitTesters::remove(button);
  EXPECT_TRUE(onTarget_->events.empty());
  frameWithPointer(kOnTarget, true);
  frameWithPointer(kOnTarget, false);
  EXPECT_EQ(onTarget_->events, (Events{"down", "upAsButton", "up"}));
}

TEST_F(PointerEventsTest, AnOverlayAppearingMidDragStopsTheDragButNotTheRelease) {
  frameWithPointer(kOnTarget, true);
  PointerEvents::setBlocked(true);
  // While blocked, this held frame sends no drag. The release below still sends "up", so the
  // object does not stay held, but no "upAsButton" although the pointer is over it.
  frameWithPointer(kOnTarget, true);
  frameWithPointer(kOnTarget, false);
  PointerEvents::setBlocked(false);
  EXPECT_EQ(onTarget_->events, (Events{"down", "up"}));
}

TEST_F(PointerEventsTest, TheFirstFingerPressesLikeTheMouse) {
  // Finger 0 gives the same events as button 0. It ends off the target, so there is no
  // "upAsButton".
  Input::setTouch(0, TouchPhase::Began, kOnTarget);
  runSteps(1);
  Input::setTouch(0, TouchPhase::Moved, kOffTarget);
  runSteps(1);
  Input::setTouch(0, TouchPhase::Ended, kOffTarget);
  runSteps(1);
  EXPECT_EQ(onTarget_->events, (Events{"down", "drag", "up"}));
}

}  // namespace
