// Objects waiting beyond the view's edges: wholly out of sight on every screen shape, the other
// coordinate kept, following a resize while they wait and left alone once they are in play.

#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "platform/camera/Camera.h"
#include "platform/camera/ViewEdgePark.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

constexpr float kParkFraming = 16.0f / 9;

struct ParkShape {
  const char* name;
  Vec2 screen;
};
constexpr ParkShape kParkShapes[] = {{"4:3", {1024, 768}}, {"16:9", {1280, 720}}, {"21:9", {1680, 720}}, {"portrait", {720, 1280}}};

// Each test starts on a 16:9 screen with a fitted orthographic main camera 10 in front of the
// plane z 0, where the boxes wait.
class ViewEdgeParkTest : public testing_support::WorldTest {
 protected:
  ViewEdgeParkTest() {
    Input::setScreenSize({1280, 720});
    GameObject& cam = world->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    camera = cam.addComponent<Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(5);
    camera->setFitAspect(kParkFraming);
  }

  // A 2 by 1 box waiting beyond `edge`, placed by the scene at `at`.
  ViewEdgePark& parked(ViewEdge edge, Vec3 at, GameObject* parent = nullptr) {
    GameObject& o = world->createObject("Tool");
    if (parent) o.transform().setParent(&parent->transform(), false);
    o.transform().setLocalPosition(at);
    o.addComponent<BoxCollider>()->setSize({2, 1, 0.2f});
    auto* park = o.addComponent<ViewEdgePark>();
    // The edge is set after the component was added, so the tests run a frame before they look at
    // where the box went.
    park->edge = edge;
    return *park;
  }

  // Half the view across and up, in world units, on the current screen.
  Vec2 view() const {
    const Vec2 screen = Input::screenSize();
    // Depth 10 from the camera at z -10 is the plane z 0. The camera sits at x 0 and y 0, so the
    // top right corner's coordinates are themselves the half extents.
    return camera->screenToWorldPoint({screen.x, screen.y, 10}).xy();
  }

  // How far the box's nearest side is beyond the edge (negative: some of it shows).
  float beyond(const ViewEdgePark& park, ViewEdge edge) const {
    const Vec3 c = park.transform().position();
    // This is half a unit cube in world scale. The box is 2 wide, so its half width is 2 × half.x,
    // while its half height is half.y. At scale 1 and 16:9, a centre at x 10 has its left side at
    // 9, which is 9 - 8.89 = 0.11 beyond the right edge.
    const Vec3 half = park.transform().lossyScale() * 0.5f;
    const Vec2 v = view();
    switch (edge) {
      case ViewEdge::Right: return (c.x - 2 * half.x) - v.x;
      case ViewEdge::Left: return -v.x - (c.x + 2 * half.x);
      case ViewEdge::Top: return (c.y - half.y) - v.y;
      case ViewEdge::Bottom: return -v.y - (c.y + half.y);
      case ViewEdge::None: break;
    }
    return 0;
  }

  Camera* camera = nullptr;
};

TEST_F(ViewEdgeParkTest, WaitsJustBeyondEachEdgeOnEveryShapeKeepingTheOtherCoordinate) {
  struct Case {
    ViewEdge edge;
    Vec3 at;
  };
  // The places given are not enough by themselves: at x 10 the box spans 9 to 11, which shows on
  // the 21:9 screen with its half width of 11.67. The park has to move it.
  const Case cases[] = {{ViewEdge::Right, {10, 1.5f, 0}},
                        {ViewEdge::Left, {-10, -2, 0}},
                        {ViewEdge::Top, {1.2f, 9, 0}},
                        {ViewEdge::Bottom, {-2, -12.5f, 0}}};
  for (const Case& c : cases) {
    ViewEdgePark& park = parked(c.edge, c.at);
    for (const ParkShape& s : kParkShapes) {  // one object through every shape, as a resize while it waits
      SCOPED_TRACE(testing::Message() << "edge " << static_cast<int>(c.edge) << " on " << s.name);
      Input::setScreenSize(s.screen);
      frames(1);
      EXPECT_NEAR(beyond(park, c.edge), park.gap, 1e-3f);
      const Vec3 p = park.transform().localPosition();
      const bool across = c.edge == ViewEdge::Left || c.edge == ViewEdge::Right;
      // Left and right edges may change only x, so y must still be the scene's; for top and bottom
      // it is the reverse.
      EXPECT_FLOAT_EQ(across ? p.y : p.x, across ? c.at.y : c.at.x);
      EXPECT_TRUE(park.waiting());
      EXPECT_TRUE(park.outOfView());
    }
    world->destroy(park.gameObject());
    // The next edge's box starts from the same 16:9 screen again.
    Input::setScreenSize({1280, 720});
    frames(1);
  }
}

TEST_F(ViewEdgeParkTest, UnderAMovedAndScaledParentTheWholeObjectStillWaitsBeyondTheEdge) {
  GameObject& row = world->createObject("Row");
  row.transform().setPosition({0.75f, 1, 0});
  // The scale makes the box 2.4 wide in the world, so its centre must stay 1.2 plus the gap beyond
  // the edge. The row's own offset of 0.75 must be allowed for as well.
  row.transform().setLocalScale({1.2f, 1.2f, 1});
  ViewEdgePark& park = parked(ViewEdge::Right, {10, 0, 0}, &row);
  for (const ParkShape& s : kParkShapes) {
    SCOPED_TRACE(s.name);
    Input::setScreenSize(s.screen);
    frames(1);
    EXPECT_NEAR(beyond(park, ViewEdge::Right), park.gap, 1e-3f);
    // Local y is 0, so the height comes from the row alone: 1 + 1.2 × 0 = 1.
    EXPECT_NEAR(park.transform().position().y, 1, 1e-4f);
  }
}

TEST_F(ViewEdgeParkTest, OnceInPlayAResizeLeavesItAloneUntilItLeavesAgainPastItsExitEdge) {
  ViewEdgePark& park = parked(ViewEdge::Right, {10, 0, 0});
  park.exitEdge = ViewEdge::Left;
  frames(1);
  Tween::moveLocalTo(park.gameObject(), {1.5f, 0.5f, 0}, 0.5f);
  // Forty frames at 60 a second outlast the half second move, so the box is at rest in view when
  // the screen changes.
  frames(40);
  Input::setScreenSize({1680, 720});
  frames(1);
  EXPECT_NEAR(park.transform().localPosition().x, 1.5f, 1e-4f) << "in play: the resize does not take it away";
  EXPECT_FALSE(park.outOfView());

  // It came in from the right, but the exit edge set above sends it out to the left, at the height
  // of 0.5 it had in play.
  park.leave(0.5f);
  frames(40);
  EXPECT_NEAR(beyond(park, ViewEdge::Left), park.gap, 1e-3f);
  EXPECT_NEAR(park.transform().localPosition().y, 0.5f, 1e-4f);
  Input::setScreenSize({1024, 768});
  frames(1);
  EXPECT_NEAR(beyond(park, ViewEdge::Left), park.gap, 1e-3f) << "waiting again: it follows the new edge";
}

TEST_F(ViewEdgeParkTest, AResizeWhileItIsOnItsWayOutIsMetWhenItArrives) {
  ViewEdgePark& park = parked(ViewEdge::Bottom, {0, -12, 0});
  frames(1);
  Tween::moveLocalTo(park.gameObject(), {0, -2, 0}, 0.2f);
  frames(20);
  // No exit edge was set, so it goes back out past the bottom, the edge it waited at.
  park.leave(0.5f);
  frames(5);
  // Only 5 frames of the half second have passed. The bottom edge drops from -5 to -15.8, so a
  // target fixed when the move began would leave the box in plain view.
  Input::setScreenSize({720, 1280});  // the bottom edge goes far lower
  frames(40);
  EXPECT_NEAR(beyond(park, ViewEdge::Bottom), park.gap, 1e-3f);
}

TEST_F(ViewEdgeParkTest, MovingOutWithoutAParkGoesToThePlaceGiven) {
  GameObject& plain = world->createObject("Plain");
  ViewEdgePark::moveOut(plain, {0, -14, 0}, 0.2f);
  ViewEdgePark& park = parked(ViewEdge::Bottom, {0, -12, 0});
  frames(1);
  Tween::moveLocalTo(park.gameObject(), {0, -2, 0}, 0.1f);
  frames(10);
  // The same -14 is given as for the plain object, but here the park's edge decides where the box
  // ends up.
  ViewEdgePark::moveOut(park.gameObject(), {0, -14, 0}, 0.2f);
  frames(30);
  EXPECT_NEAR(plain.transform().localPosition().y, -14, 1e-4f);
  EXPECT_NEAR(beyond(park, ViewEdge::Bottom), park.gap, 1e-3f) << "with a park it leaves past the view's edge";
}

}  // namespace
