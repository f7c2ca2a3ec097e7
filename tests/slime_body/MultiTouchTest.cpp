// Swipe steps and hands that follow fingers.

#include <gtest/gtest.h>

#include "SlimeWorld.h"
#include "platform/input/Input.h"
#include "slime_body/MultiTouch.h"
#include "slime_body/MultiTouchDrag.h"

using namespace platform;

namespace {

// Feeds touch phases one frame at a time and checks two touch behaviours. The swipe component
// moves its cube by a fixed step once the finger has travelled far enough, then ignores further
// movement until the touch ends. The hand component makes an object follow a moving finger,
// provided the component's own object has a hand name.
class MultiTouchDragTest : public SlimeWorld {
 protected:
  MultiTouchDragTest() {
    cube = &world().createObject("Cube");
    drag = world().createObject("Swipes").addComponent<MultiTouchDrag>();
    drag->cube = Ref<GameObject>(cube);
  }
  // Each phase gets a frame of its own; a second setTouch for the same finger before the frame
  // would leave the first phase unseen.
  void touch(TouchPhase phase, Vec2 at) {
    Input::setTouch(0, phase, at);
    frame();
  }
  Vec3 swipe(Vec2 from, Vec2 to) {
    const Vec3 before = cube->transform().position();
    touch(TouchPhase::Began, from);
    touch(TouchPhase::Moved, to);
    const Vec3 moved = cube->transform().position() - before;
    // The step is measured before the finger lifts. The Ended phase then clears the swiped state,
    // so the next call can move the cube again.
    touch(TouchPhase::Ended, to);
    return moved;
  }
  GameObject* cube = nullptr;
  MultiTouchDrag* drag = nullptr;
};

TEST_F(MultiTouchDragTest, ASwipeMovesFiveUnitsItsWayAndATieGoesVertical) {
  struct Case {
    const char* name;
    Vec2 to;  // from (600, 300)
    Vec3 step;
  };
  // The longer axis picks the direction and must exceed 50 pixels. (500, 310) is 100 left and 10
  // up, so it goes left; (540, 240) is 60 both ways, and the tie goes down.
  const Case cases[] = {
      {"left", {500, 310}, {-5, 0, 0}},  {"right", {700, 290}, {5, 0, 0}},   {"down", {590, 200}, {0, -5, 0}},
      {"up", {610, 400}, {0, 5, 0}},     {"tie, down", {540, 240}, {0, -5, 0}}, {"tie, up", {660, 360}, {0, 5, 0}},
      {"50 pixels is not enough", {650, 300}, {0, 0, 0}}, {"just over 50", {650.5f, 300}, {5, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(swipe({600, 300}, c.to), c.step) << c.name;
}

TEST_F(MultiTouchDragTest, OneStepPerGestureUntilTheFingerLifts) {
  cube->transform().setEulerAngles({0, 0, 90});  // its own axes: +x points up the screen
  touch(TouchPhase::Began, {600, 300});
  touch(TouchPhase::Moved, {700, 300});
  const Vec3 once = cube->transform().position();
  EXPECT_NEAR(once.y, 5, 1e-4f);
  touch(TouchPhase::Moved, {900, 300});
  // 200 pixels down from the start would be a valid swipe by itself, but this gesture has already
  // used its step.
  touch(TouchPhase::Moved, {600, 100});
  EXPECT_EQ(cube->transform().position(), once);
  // A cancelled touch does not end the gesture; only an ended one does.
  touch(TouchPhase::Canceled, {600, 100});
  EXPECT_TRUE(drag->swiped);
  // Even a new Began does not rearm the swipe while swiped is still set from the cancelled touch.
  touch(TouchPhase::Began, {600, 300});
  touch(TouchPhase::Moved, {700, 300});
  EXPECT_EQ(cube->transform().position(), once);
  touch(TouchPhase::Ended, {700, 300});
  EXPECT_FALSE(drag->swiped);
  touch(TouchPhase::Began, {600, 300});
  touch(TouchPhase::Moved, {700, 300});
  EXPECT_NEAR(cube->transform().position().y, 10, 1e-4f);
}

class MultiTouchTest : public SlimeWorld {};

TEST_F(MultiTouchTest, AHandDragsWhatAMovingFingerIsOnButOnlyFromAHandObject) {
  for (const char* owner : {"HandL", "HandR", "Foot"}) {
    // The box is called "Hand body" for every owner, even Foot, so what decides is the name of the
    // object holding MultiTouch, not that of the box under the finger.
    GameObject& hand = box(std::string("Hand body ") + owner, {1, 1, 0});
    GameObject& holder = world().createObject(owner);
    holder.addComponent<MultiTouch>();
    Input::setTouch(3, TouchPhase::Began, screenPointOf({1, 1, 0}));
    frame();
    EXPECT_EQ(hand.transform().position(), (Vec3{1, 1, 0})) << owner << ": moved by a finger that did not move";
    Input::setTouch(3, TouchPhase::Moved, screenPointOf({1.2f, 1.3f, 0}));
    frame();
    const Vec3 expected = std::string(owner) == "Foot" ? Vec3{1, 1, 0} : Vec3{1.2f, 1.3f, 1};  // depth 11 from z = -10
    const Vec3 at = hand.transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-4f) << owner;
    EXPECT_NEAR(at.y, expected.y, 1e-4f) << owner;
    EXPECT_NEAR(at.z, expected.z, 1e-4f) << owner;
    Input::setTouch(3, TouchPhase::Ended, screenPointOf({1.2f, 1.3f, 0}));
    frame();
    // Both are switched off so that the next round's finger, starting at the same point, finds
    // only its own box and its own component.
    hand.setActive(false);
    holder.setActive(false);
  }
}

}  // namespace
