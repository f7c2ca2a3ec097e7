/*
 * Checks the angle and transform maths by round trips and by composing simple rotations. Vectors
 * go through expectNear with a tolerance, because the trigonometry leaves small rounding errors.
 */
#include <gtest/gtest.h>

#include "../support/ExpectNear.h"
#include "platform/core/Math.h"

using namespace platform;

namespace {

using testing_support::expectNear;

TEST(Math, EulerRoundTripsThroughQuaternion) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {80, 200, 350}, {300, 10, 90}};
  for (Vec3 e : cases) {
    Quat q = Quat::euler(e);
    Quat back = Quat::euler(q.eulerAngles());
    // Quaternions q and -q describe the same rotation, so the absolute dot product must be near 1,
    // whatever sign comes back.
    EXPECT_GT(std::fabs(dot(q, back)), 1.0f - 1e-6f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Math, EulerAppliesZThenXThenY) {
  // A vector along x rotated 90 about z points up; then 90 about x keeps... check against composition.
  Vec3 e{90, 90, 90};
  Vec3 v{1, 2, 3};
  Vec3 expected = Quat::angleAxis(90, Vec3::up()) * (Quat::angleAxis(90, Vec3::right()) * (Quat::angleAxis(90, Vec3::forward()) * v));
  expectNear(Quat::euler(e) * v, expected, 1e-4f);
}

TEST(Math, MatrixInverseUndoesTrs) {
  Mat4 m = Mat4::trs({1, -2, 3}, Quat::euler(10, 20, 30), {2, 3, 0.5f});
  Vec3 p{4, 5, 6};
  expectNear(m.inverse().multiplyPoint3x4(m.multiplyPoint3x4(p)), p, 1e-4f);
}

TEST(Math, DeltaAngleIsShortest) {
  // Going from 350 to 10 crosses zero, so the result is 20, not -340.
  EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(repeatAngle(-90), 270);
}

}  // namespace
