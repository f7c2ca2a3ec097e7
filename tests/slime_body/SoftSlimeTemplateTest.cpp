// The soft slime template the play scenes place: a pokeable body that squelches.

#include <gtest/gtest.h>

#include "SlimeWorld.h"
#include "platform/scene/Resources.h"
#include "slime_body/MeshDeformerSlime.h"

using platform::GameObject;
using platform::Resources;

namespace {

// Places the soft slime template and follows one poke from press to recovery. The template must
// bring its own deforming body and an object named "Squesh" that carries the sound, since the test
// adds neither.
class SoftSlimeTemplateTest : public SlimeWorld {};

TEST_F(SoftSlimeTemplateTest, APlacedSoftSlimeDentsUnderTheFingerAndSpringsBack) {
  GameObject* slime = Resources::instantiate("SoftSlime", platform::Placement::at({0, 0, 0}));
  ASSERT_NE(slime, nullptr);
  auto* body = slime->getComponent<MeshDeformerSlime>();
  ASSERT_NE(body, nullptr);
  frame();
  pressAt({0, 0, 0});
  frame(10);
  EXPECT_GT(body->largestDisplacement(), 0.01f);
  GameObject* squelch = world().find("Squesh");
  ASSERT_NE(squelch, nullptr);
  EXPECT_TRUE(squelch->getComponent<platform::AudioSource>()->isPlaying());
  release();
  // 300 frames are 5 s, time for the dent to settle and the sound to stop.
  frame(300);
  EXPECT_LT(body->largestDisplacement(), 1e-3f);
  EXPECT_FALSE(squelch->getComponent<platform::AudioSource>()->isPlaying());
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
