// The spline of points with sizes and its cream tube mesh.

#include <gtest/gtest.h>

#include <cmath>

#include "../../support/TestWorld.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineTube.h"

using namespace platform;

namespace {

// Writes points and sizes to splines and checks what they store and the tube mesh built from them.
// The drawing tests share one path: set points on the Spline, call rebuild() on the SplineTube of
// the same object, then read its MeshData and the renderer's enabled flag. No frame is stepped in
// between, so each check sees the state left by the last explicit rebuild().
class SplineTest : public testing_support::WorldTest {
 protected:
  GameObject& tube(const std::string& name) {
    GameObject& g = world->createObject(name);
    g.addComponent<Spline>()->type = SplineType::BSpline;
    g.addComponent<MeshRenderer>();
    g.addComponent<SplineTube>();
    return g;
  }
  // A pure function of the index, so a test can produce the same point again for comparison.
  // Points are 0.15 apart in x: i = 20 gives about (3, -0.084, -0.182).
  static Vec3 wavy(int i) {
    const float t = static_cast<float>(i) * 0.15f;
    return {t, 0.3f * std::sin(t * 2), 0.2f * std::cos(t * 3)};
  }
};

TEST_F(SplineTest, PointsAreAppendedAtTheCountReplacedBelowItAndRefusedBeyond) {
  GameObject& g = world->createObject("Line");
  g.transform().setPosition({10, 0, 0});
  Spline& s = *g.addComponent<Spline>();
  EXPECT_TRUE(s.setPoint(0, Spline::makePoint({1, 2, 3}), SplineSpace::Local));
  EXPECT_TRUE(s.setPoint(1, Spline::makePoint({11, 0, 0}), SplineSpace::World));
  // Two points are stored, so index 2 would append and index 3 would leave a gap. A size never
  // appends, so even index 2 is refused for it.
  EXPECT_FALSE(s.setPoint(3, Spline::makePoint({0, 0, 0})));
  EXPECT_FALSE(s.setPointSize(2, 1));
  EXPECT_TRUE(s.setPoint(0, Spline::makePoint({4, 4, 4}), SplineSpace::Local));
  ASSERT_EQ(s.pointCount(), 2);
  EXPECT_EQ(s.localPoints()[0].position, (Vec3{4, 4, 4})) << "a local write is stored as given";
  EXPECT_EQ(s.localPoints()[1].position, (Vec3{1, 0, 0})) << "a world write is taken into the object";
  EXPECT_EQ(s.getPoints(SplineSpace::World)[0].position, (Vec3{14, 4, 4}));
}

TEST_F(SplineTest, FewerThanTwoPointsDrawNothing) {
  GameObject& g = tube("Cream");
  Spline& s = *g.getComponent<Spline>();
  auto* tubeMesh = g.getComponent<SplineTube>();
  // The first pass rebuilds an empty spline and the second a single point. Both must still leave a
  // readable mesh, only with no triangles in it.
  for (int points = 0; points < 2; ++points) {
    if (points) s.setPoint(0, Spline::makePoint({0, 0, 0}));
    tubeMesh->rebuild();
    EXPECT_FALSE(g.getComponent<MeshRenderer>()->enabled()) << points;
    EXPECT_EQ(tubeMesh->meshData()->triangleCount(), 0u) << points;
  }
  s.setPoint(1, Spline::makePoint({1, 0, 0}));
  tubeMesh->rebuild();
  EXPECT_TRUE(g.getComponent<MeshRenderer>()->enabled());
  EXPECT_GT(tubeMesh->meshData()->triangleCount(), 0u);
}

TEST_F(SplineTest, GrowingPointByPointBuildsTheSameTubeAsBuildingItAtOnce) {
  GameObject& grown = tube("Grown");
  Spline& g = *grown.getComponent<Spline>();
  auto* grownTube = grown.getComponent<SplineTube>();
  for (int i = 0; i < 40; ++i) {
    g.setPoint(i, Spline::makePoint(wavy(i)));
    if (i == 3) {  // the nozzle held still: the same point written again
      grownTube->rebuild();
      g.setPoint(i, Spline::makePoint(wavy(i)));
    }
    // The size comes after the point, because a size for an index not yet stored is refused. It
    // cycles from 0.5 to 0.62 every seven points.
    g.setPointSize(i, 0.5f + 0.02f * static_cast<float>(i % 7));
    grownTube->rebuild();
  }
  // The new size is 0.6 where the loop had given 0.5 + 0.02 * 6 = 0.62, so both the position and
  // the width change deep inside a finished tube.
  g.setPoint(20, Spline::makePoint(wavy(20) + Vec3{0, 0.5f, 0}));  // one point moved in the middle
  g.setPointSize(20, 0.6f);
  grownTube->rebuild();

  GameObject& whole = tube("Whole");
  Spline& w = *whole.getComponent<Spline>();
  for (int i = 0; i < 40; ++i) {
    w.setPoint(i, Spline::makePoint(i == 20 ? wavy(20) + Vec3{0, 0.5f, 0} : wavy(i)));
    w.setPointSize(i, i == 20 ? 0.6f : 0.5f + 0.02f * static_cast<float>(i % 7));
  }
  auto* wholeTube = whole.getComponent<SplineTube>();
  wholeTube->rebuild();

  const MeshData& a = *grownTube->meshData();
  const MeshData& b = *wholeTube->meshData();
  // Equal lengths are required first, since the loop below reads both arrays with one index.
  ASSERT_EQ(a.positions.size(), b.positions.size());
  ASSERT_EQ(a.indices, b.indices);
  float worst = 0;
  for (size_t i = 0; i < a.positions.size(); ++i) worst = std::max(worst, distance(a.positions[i], b.positions[i]));
  EXPECT_LT(worst, 1e-4f);
  for (uint32_t index : a.indices) ASSERT_LT(index, a.positions.size());
}

TEST_F(SplineTest, SizeZeroEverywhereShrinksTheTubeToItsCentreLine) {
  GameObject& g = tube("Cream");
  Spline& s = *g.getComponent<Spline>();
  for (int i = 0; i < 10; ++i) s.setPoint(i, Spline::makePoint(wavy(i)));
  auto* t = g.getComponent<SplineTube>();
  // This builds a tube with width first, so the second rebuild has to shrink existing geometry.
  t->rebuild();
  for (int i = 0; i < 10; ++i) s.setPointSize(i, 0);
  t->rebuild();
  float widest = 0;
  const MeshData& m = *t->meshData();
  for (Vec3 p : m.positions) {
    float nearest = 1e9f;
    // The distance is to the nearest control point, not to the curve. Neighbouring points are up
    // to about 0.2 apart, so even a vertex on the line can be some 0.1 away, hence the limit of
    // 0.2.
    for (int i = 0; i < 10; ++i) nearest = std::min(nearest, distance(p, wavy(i)));
    widest = std::max(widest, nearest);
  }
  EXPECT_LT(widest, 0.2f) << "no tube left around the line";
}

}  // namespace
