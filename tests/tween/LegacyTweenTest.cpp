/*
 * Steps a world by hand and reads the angles that legacy tweens give an object. One test follows a
 * ping-pong swing through two round trips. The other puts a legacy and an ordinary tween on one
 * object and shows that pausing or stopping through one interface leaves the other's tween alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/SteppedWorld.h"
#include "platform/tween/LegacyTween.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

// Brings the angle into the range around zero, so a reading of 340 counts as -20 and the minimum
// and maximum make sense.
float signedZ(const GameObject& o) { return deltaAngle(0, o.transform().eulerAngles().z); }

}  // namespace

class LegacyTweenTest : public testing_support::SteppedWorldTest {};

TEST_F(LegacyTweenTest, ASwingingButtonPingPongsBetweenBothAngles) {
  GameObject& button = world->createObject("PlayBtn");
  // As the swinging button does it: turn by +20 about z, then swing to -20 and back, forever.
  button.transform().rotate({0, 0, 20});
  LegacyTween::rotateTo(button, {.z = -20.0f, .time = 0.5f, .ease = Ease::Linear, .loop = LegacyLoop::PingPong});
  frames(1, 0.125);
  float low = 0, high = 0;
  // Sixteen steps of 0.125 s make 2 s, two full swings; step i ends (i + 1) / 8 s in, so i = 1 is
  // 0.25 s.
  for (int i = 0; i < 16; ++i) {
    frames(1, 0.125);
    low = std::min(low, signedZ(button));
    high = std::max(high, signedZ(button));
    if (i == 1) {
      EXPECT_NEAR(signedZ(button), 0, 1e-3);  // through the middle, the short way
    }
    if (i == 3) {
      EXPECT_NEAR(signedZ(button), -20, 1e-3);  // 0.5 s: over there
    }
    if (i == 7) {
      EXPECT_NEAR(signedZ(button), 20, 1e-3);  // 1 s: back
    }
  }
  EXPECT_NEAR(low, -20, 1e-3);
  EXPECT_NEAR(high, 20, 1e-3);
  EXPECT_EQ(LegacyTween::countOf(button), 1);
}

TEST_F(LegacyTweenTest, LegacyAndOrdinaryTweensOfAnObjectAreControlledApart) {
  GameObject& button = world->createObject("PlayBtn");
  LegacyTween::rotateTo(button, {.z = 30.0f, .time = 1, .loop = LegacyLoop::Loop});
  Tween::moveLocalTo(button, {0, 5, 0}, 1);
  EXPECT_EQ(Tween::pauseAll(button), 1);
  frames(3, 0.125);
  EXPECT_GT(signedZ(button), 0);  // the swing goes on
  EXPECT_EQ(button.transform().localPosition(), (Vec3{0, 0, 0}));
  // The paused move is not counted here, and it is still there for countOf below.
  EXPECT_EQ(LegacyTween::stop(button), 1);
  float stopped = signedZ(button);
  frames(3, 0.125);
  EXPECT_EQ(signedZ(button), stopped);
  EXPECT_EQ(Tween::countOf(button), 1);
}
