// The shared drag pieces: the grab offset keeps an object where it was grabbed, drop areas are strict.

#include <gtest/gtest.h>

#include "../support/PhysicsWorldTest.h"
#include "platform/camera/Camera.h"
#include "platform/pointer/GrabDrag.h"

using namespace platform;

namespace {

class GrabDragTest : public PhysicsWorldTest {
 protected:
  GrabDragTest() { mainCamera(); }
};

TEST_F(GrabDragTest, ObjectKeepsItsOffsetFromThePointer) {
  Vec3 object{1.5f, -0.5f, 0};
  Vec3 press{640, 360, 0};
  GrabDrag drag;
  drag.begin(object, press, 10);
  EXPECT_NEAR(drag.follow(press, 10).x, object.x, 1e-4);  // unmoved pointer: object stays put
  EXPECT_NEAR(drag.follow(press, 10).y, object.y, 1e-4);
  Vec3 moved = drag.follow({740, 360, 0}, 10);
  Vec3 pointerDelta = GrabDrag::pointerWorld({740, 360, 0}, 10) - GrabDrag::pointerWorld(press, 10);
  EXPECT_NEAR(moved.x - object.x, pointerDelta.x, 1e-4);
  EXPECT_GT(pointerDelta.x, 0);
}

TEST(DropAreaTest, EdgesAreOutside) {
  DropArea area{{-1, 1}, {-2, 2}};
  struct Case { float x, y; bool inside; };
  for (Case c : {Case{0, 0, true}, Case{-1, 0, false}, Case{1, 0, false}, Case{0, -2, false},
                 Case{0, 2, false}, Case{0.999f, 1.999f, true}, Case{5, 0, false}}) {
    EXPECT_EQ(area.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
  }
}

}  // namespace
