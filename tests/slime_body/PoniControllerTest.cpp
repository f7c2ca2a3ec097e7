// The ponytail activity: ropes paid out while held, the ball emptied over 80 held frames, the
// ropes dropped on the 81st, and the swing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SlimeWorld.h"
#include "lab/scene_1.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"
#include "shell/SlimePalette.h"
#include "slime_body/PoniController.h"

using namespace platform;

namespace {

// Builds a holder with a lift under it and three ropes under that, plus a ball whose blend shape
// shows how much slime is left. Holding the pointer pays out the ropes, empties the ball, plays
// the strand sound and swings the holder; letting go stops the ropes, the sound and the swing.
// Once the ball is empty, a further held frame completes the activity and drops the lift with its
// ropes. The colour number and name are static, so the fixture sets them before the controller is
// created.
class PoniControllerTest : public SlimeWorld {
 protected:
  PoniControllerTest() {
    scene_1::nameColor.clear();
    scene_1::clrVal = 2;
    holder = &world().createObject("Poni");
    lift = &world().createObject("Lift");
    lift->transform().setParent(&holder->transform());
    for (int i = 0; i < 3; ++i) {
      GameObject& strand = world().createObject("Rope" + std::to_string(i));
      strand.transform().setParent(&lift->transform());
      strand.transform().setLocalPosition({0.3f * float(i - 1), 0, 0});
      auto* rope = strand.addComponent<Rope>();
      rope->length = 1;
      strand.addComponent<MeshFilter>();
      strand.addComponent<MeshRenderer>();
      world().createObject("Cursor").transform().setParent(&strand.transform());
      // The cursor is the strand's only child, so child 0 is the object created on the line above.
      strand.transform().child(0)->gameObject().addComponent<RopeCursor>();
      ropes.push_back(rope);
    }
    GameObject& ball = world().createObject("Ball");
    ballSkin = ball.addComponent<SkinnedMeshRenderer>();
    std::string error;
    ballSkin->setMesh(MeshLibrary::find("SlimeBall", error), "SlimeBall");
    strandSound = &soundObject("slime_s");
    poni = holder->addComponent<PoniController>();
    poni->RopeParent = Ref<GameObject>(lift);
    poni->ball = Ref<GameObject>(&ball);
    for (size_t i = 0; i < 3; ++i) {
      poni->mySlime.push_back(SlimePalette::material(i));
      // The ball's list is shifted by 6 from the ropes' list, so a mix-up of the two shows in the
      // material: entry 1 is material 1 for a rope and 7 for the ball.
      poni->slime2.push_back(SlimePalette::material(i + 6));
    }
    frame();
  }

  GameObject* holder = nullptr;
  GameObject* lift = nullptr;
  std::vector<Rope*> ropes;
  SkinnedMeshRenderer* ballSkin = nullptr;
  AudioSource* strandSound = nullptr;
  PoniController* poni = nullptr;
};

TEST_F(PoniControllerTest, EveryRopeStartsOneTenthLongInTheChosenColour) {
  ASSERT_EQ(poni->rope.size(), 3u);
  ASSERT_EQ(poni->cursor.size(), 3u);
  for (Rope* rope : ropes) {
    EXPECT_NEAR(rope->restLength(), 0.1f, 1e-6f);
    // Colour number 2 selects entry 1: here the number counts from one.
    EXPECT_EQ(rope->getComponent<MeshRenderer>()->sharedMaterial(), SlimePalette::material(1));
  }
  EXPECT_EQ(ballSkin->sharedMaterial(), SlimePalette::material(7));
}

TEST_F(PoniControllerTest, EightyHeldFramesEmptyTheBallAndTheEightyFirstDropsTheRopes) {
  pressAt({0, -3, 0});
  for (int held = 1; held <= 80; ++held) {
    frame();
    // The weight starts at 80 and loses exactly 1 per held frame: 79 after the first, 0 after the
    // eightieth. Whole numbers make the exact comparison possible.
    ASSERT_EQ(ballSkin->getBlendShapeWeight(0), float(80 - held)) << "held frame " << held;
  }
  // An empty ball alone does not finish the activity; the lift is still at 0 and the sound still
  // plays until the next held frame.
  EXPECT_FALSE(poni->isComplete);
  EXPECT_EQ(lift->transform().localPosition().y, 0);
  EXPECT_TRUE(strandSound->isPlaying());
  frame();
  EXPECT_TRUE(poni->isComplete);
  EXPECT_FALSE(poni->stop_s);
  EXPECT_FALSE(strandSound->isPlaying());
  // The pointer is still down throughout, so this also shows that holding on does not restart the
  // sound. 64 frames of 1/60 second last about 1.07 seconds.
  frame(64);  // a little over the second the drop takes
  EXPECT_NEAR(lift->transform().localPosition().y, -60, 1e-3f);
  EXPECT_FALSE(strandSound->isPlaying()) << "the strand sound came back after the ropes dropped";
}

TEST_F(PoniControllerTest, RopesLengthenOnlyWhileTheFingerIsDown) {
  std::vector<float> before;
  for (Rope* rope : ropes) before.push_back(rope->restLength());
  pressAt({0, -3, 0});
  frame(30);
  for (size_t i = 0; i < ropes.size(); ++i)
    EXPECT_GE(ropes[i]->restLength(), before[i] + 30 * 0.5f / 60 - 1e-4f) << "rope " << i;
  release();
  // This frame lets the release take effect before the lengths are noted; from then on they must
  // not change at all.
  frame();
  std::vector<float> released;
  for (Rope* rope : ropes) released.push_back(rope->restLength());
  frame(30);
  for (size_t i = 0; i < ropes.size(); ++i) EXPECT_EQ(ropes[i]->restLength(), released[i]);
  EXPECT_FALSE(strandSound->isPlaying());
}

TEST_F(PoniControllerTest, TheHolderSwingsBetweenMinusAndPlusHalfWhileHeld) {
  pressAt({0, -3, 0});
  float lowest = 0, highest = 0;
  // A step is 2/60, about 0.033 units. Going to -0.5 and over to 0.5 covers 1.5 units, some 45
  // frames, so 120 frames reach both ends with room to spare.
  for (int i = 0; i < 120; ++i) {
    frame();
    const float x = holder->transform().position().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  // It sets off towards -x, turns at -0.5 and at 0.5, never overshooting by more than a step.
  EXPECT_LT(lowest, -0.49f);
  EXPECT_GT(lowest, -0.5f - 2.0f / 60 - 1e-4f);
  EXPECT_GT(highest, 0.49f);
  EXPECT_LT(highest, 0.5f + 2.0f / 60 + 1e-4f);
  release();
  // The position is noted one frame after the release, and the holder must stay exactly there
  // instead of drifting back to the middle.
  frame();
  const float stopped = holder->transform().position().x;
  frame(10);
  EXPECT_EQ(holder->transform().position().x, stopped);
}

}  // namespace
