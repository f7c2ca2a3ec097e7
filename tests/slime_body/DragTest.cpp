// Dragging slime in 3D: the lift of a handed-over object and the plain pointer follower.

#include <gtest/gtest.h>

#include "../support/LogCapture.h"
#include "SlimeWorld.h"
#include "platform/input/Input.h"
#include "slime_body/ScaleObjectwithDistance.h"
#include "slime_body/drag_new.h"

using namespace platform;

namespace {

// Scripts the pointer frame by frame and checks where dragged objects end up. The lifter must
// first be handed an object through Alternate, which fixes the grab offset; a held pointer then
// moves that object. The fixture places the magnets and runs one frame, so each lifter test starts
// from a world that has already been updated. The follower needs no hand-over and drags the sphere
// it sits on.
class DragNewTest : public SlimeWorld {
 protected:
  DragNewTest() {
    magnets = &world().createObject("Magnets");
    magnets->transform().setPosition({2, 1, 0});
    lifter = world().createObject("Lifter").addComponent<drag_new>();
    frame();
  }
  void expectAt(Vec3 expected, const char* when) {
    const Vec3 at = magnets->transform().position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f) << when;
    EXPECT_NEAR(at.y, expected.y, 1e-3f) << when;
    EXPECT_NEAR(at.z, expected.z, 1e-3f) << when;
  }
  GameObject* magnets = nullptr;
  drag_new* lifter = nullptr;
};

TEST_F(DragNewTest, BeforeAnyHandOverNothingMoves) {
  pressAt({2, 1, 0});
  frame();
  moveTo({4, 4, 0});
  frame(5);
  release();
  frame();
  expectAt({2, 1, 0}, "never handed over");
}

TEST_F(DragNewTest, TheFirstDraggedFrameBringsItToTheFingerThenOnlyItsHeightFollowsBelowTwenty) {
  moveTo({3, 1.5f, 0});
  frame();
  ASSERT_TRUE(lifter->gameObject().sendMessage("Alternate", Arg{std::string("Magnets")}));  // grabbed 1 left, 0.5 below the finger
  moveTo({5, 2, 0});
  // The finger goes down at (5, 2), away from the magnets at (2, 1). What counts is the offset
  // (-1, -0.5) taken at the hand-over, not the place of the press, so they land at (4, 1.5).
  Input::setPointerButton(0, true);
  frame();
  expectAt({4, 1.5f, 0}, "first dragged frame");
  moveTo({0, 4, 0});
  frame();
  expectAt({4, 3.5f, 0}, "sideways is ignored after the first frame");
  moveTo({0, 20.6f, 0});
  frame();
  expectAt({4, 3.5f, 0}, "at 20 or above it stays");
  // The ceiling applies to the height the magnets would get, not to the finger: 20.6 - 0.5 = 20.1
  // is refused, while 20.4 - 0.5 = 19.9 passes.
  moveTo({0, 20.4f, 0});
  frame();
  expectAt({4, 19.9f, 0}, "just under the ceiling");
  // Let go, press again elsewhere: the same grab offset, height only.
  release();
  frame();
  pressAt({-6, 2, 0});
  frame();
  expectAt({4, 1.5f, 0}, "a new press after release");
}

TEST_F(DragNewTest, ALaterHandOverTakesANewOffsetButStaysVerticalOnly) {
  moveTo({2, 1, 0});
  frame();
  lifter->Alternate(*magnets);
  pressAt({2, 1, 0});
  frame();  // the first dragged frame
  release();
  frame();
  moveTo({-1, -1, 0});
  frame();
  lifter->Alternate(*magnets);  // grabbed 3 right and 2 above the finger
  // With the new offset (3, 2) a full follow would give (0, 0). Only y obeys, because the one
  // sideways move was spent on the first hand-over.
  pressAt({-3, -2, 0});
  frame();
  expectAt({2, 0, 0}, "second hand-over: height only");
}

class ScaleObjectwithDistanceTest : public SlimeWorld {};

TEST_F(ScaleObjectwithDistanceTest, ADraggedObjectGoesToThePointerOnTheCameraPlane) {
  testing_support::LogCapture log;
  GameObject& o = sphere("Follower", {1, 1, 0}, 0.5f);
  o.addComponent<ScaleObjectwithDistance>()->EndPos = {0, 100, 0};
  pressAt({1, 1, 0});
  frame();
  moveTo({2, -1, 0});
  frame();
  const Vec3 at = o.transform().position();
  EXPECT_NEAR(at.x, 2, 1e-3f);
  EXPECT_NEAR(at.y, -1, 1e-3f);
  EXPECT_NEAR(at.z, -10, 1e-3f);  // the camera's own plane
  EXPECT_TRUE(log.has(LogLevel::Info, "Move"));
  bool travelLogged = false;
  // Matches the prefix alone, so the values printed after the bracket are left open.
  for (const std::string& line : log.texts(LogLevel::Info)) travelLogged |= line.rfind("start (", 0) == 0;
  EXPECT_TRUE(travelLogged);
}

}  // namespace
