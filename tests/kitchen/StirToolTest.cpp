// Mixing tools: progress only while stirred inside the bowl, kept across releases, the clamps, and
// completion at one full play (MixerDrag) or only beyond it (MixerinRectDrag).

#include <gtest/gtest.h>

#include "KitchenWorld.h"
#include "kitchen/MixerDrag.h"
#include "kitchen/MixerinRectDrag.h"

using namespace platform;

namespace {

// One tool with one animator serves both behaviours, so they share their progress when a test puts
// both on the tool.
class StirToolTest : public KitchenWorld {
 protected:
  StirToolTest() {
    tool = &item("Tool", {0, 1, 0});
    anim = &stirAnimator(*tool);
  }
  // Reports its completion as "Done" where mixer() uses "Next", so the probe can tell which of the
  // two has finished.
  MixerinRectDrag& inRect() {
    auto& m = *tool->addComponent<MixerinRectDrag>();
    m.XArea = {-2, 2};
    m.YArea = {-1, 1.5f};
    m.anim = Ref<Animator>(anim);
    m.Anim_Bool = "Stir";
    m.reciverObject = Ref<GameObject>(&receiver->gameObject());
    m.MethodName = "Done";
    return m;
  }
  // The type settles what completing does to the tool: a Mixer loses this drag and slides away,
  // while a Spoon keeps it and can go on stirring.
  MixerDrag& mixer(MixerDrag::MixerTyper type) {
    auto& m = *tool->addComponent<MixerDrag>();
    m.XArea = {-2, 2};
    m.YArea = {-1, 1.5f};
    m.anim = Ref<Animator>(anim);
    m.boolName = "Stir";
    m.type = type;
    m.call = MixerDrag::ObjectCall::MethodCall;
    m.reciverObject = Ref<GameObject>(&receiver->gameObject());
    m.MethodName = "Next";
    return m;
  }
  // Counted in plays of the clip: 0.5 is halfway and 1 is one full play.
  float progress() const { return anim->currentState().normalizedTime; }
  // Holds the tool at a world point for `s` seconds, moving it a little every frame.
  void stirAt(Vec3 at, double s) {
    pressAt(tool->transform().position());
    frame();
    for (int i = 0, n = static_cast<int>(s * 60); i < n; ++i) {
      // Shifts between two points 0.01 apart, so the pointer is somewhere new on every frame. Half
      // a second makes 30 such frames.
      moveTo(at + Vec3{(i % 2) * 0.01f, 0, 0});
      frame();
    }
    release();
    frame();
  }

  KitchenProbe* receiver = &probe();
  GameObject* tool = nullptr;
  Animator* anim = nullptr;
};

TEST_F(StirToolTest, OnlyStirringInsideTheBowlProgressesAndReleasingKeepsIt) {
  for (bool rect : {true, false}) {
    if (rect) inRect(); else mixer(MixerDrag::MixerTyper::none);
    frame();
    const float before = progress();
    stirAt({6, 1, 0}, 0.5);  // clamped onto the right edge: outside
    EXPECT_FLOAT_EQ(progress(), before) << (rect ? "in rect" : "mixer") << ": pushed against the side";
    stirAt({0, 1, 0}, 0.4);
    const float made = progress();
    EXPECT_GT(made, before + 0.3f);
    frame(30);
    EXPECT_FLOAT_EQ(progress(), made) << "frozen after the release";
    stirAt({0.5f, 1, 0}, 0.3);
    EXPECT_GT(progress(), made + 0.2f) << "picked up again, it carries on";
    // Only one of the two is on the tool in each round, and getComponent gives null for the other.
    for (auto* c : {static_cast<Component*>(tool->getComponent<MixerinRectDrag>()),
                    static_cast<Component*>(tool->getComponent<MixerDrag>())})
      if (c) world().destroy(*c);
    frame();
    // Each round adds more than half a play. Without the rewind the second would run past 1 and
    // complete the mixer midway.
    anim->play("Stir", 0);
  }
}

TEST_F(StirToolTest, TheToolNeverLeavesItsBands) {
  struct Case { bool rect; Vec3 finger; Vec3 expected; };
  // The rect tool is expected to stop at 0 and 2 in height although its YArea is -1 to 1.5, while
  // the mixer stops at the ends of its YArea. Sideways both stop at 2 either way.
  for (Case c : {Case{true, {0, -4, 0}, {0, 0, 0}}, Case{true, {-7, 4, 0}, {-2, 2, 0}},
                 Case{false, {0, -4, 0}, {0, -1, 0}}, Case{false, {7, 4, 0}, {2, 1.5f, 0}}}) {
    Component* m = c.rect ? static_cast<Component*>(&inRect()) : &mixer(MixerDrag::MixerTyper::none);
    // The case before left the tool at an edge, and the drag has to begin where the tool is.
    tool->transform().setPosition({0, 1, 0});
    frame();
    dragTo({0, 1, 0}, c.finger, 3);
    EXPECT_NEAR(tool->transform().position().x, c.expected.x, 1e-3f) << c.rect << " " << c.finger.x;
    EXPECT_NEAR(tool->transform().position().y, c.expected.y, 1e-3f) << c.rect << " " << c.finger.y;
    // Otherwise the next case would have two behaviours moving the same tool.
    world().destroy(*m);
    frame();
  }
}

TEST_F(StirToolTest, OneFullPlayCompletesAMixerButTheRectToolNeedsMore) {
  auto& rect = inRect();
  auto& mix = mixer(MixerDrag::MixerTyper::none);
  frame();
  anim->play("Stir", 1.0f);  // exactly one play, frozen
  // Called directly with no frame in between, so the clip stands at exactly 1 for both checks. The
  // mixer accepts 1, the rect tool only more than 1, as 1.01 then shows.
  mix.AnimationStateCheck();
  rect.AnimationStateCheck();
  EXPECT_EQ(receiver->got["Next"], 1);
  EXPECT_EQ(receiver->got["Done"], 0);
  anim->play("Stir", 1.01f);
  rect.AnimationStateCheck();
  EXPECT_EQ(receiver->got["Done"], 1);
  mix.AnimationStateCheck();
  EXPECT_EQ(receiver->got["Next"], 1) << "latched";
}

TEST_F(StirToolTest, StirringAMixerThroughCompletesOnceAndSlidesAway) {
  mixer(MixerDrag::MixerTyper::Mixer);
  frame();
  // 72 frames of stirring, enough to pass one full play.
  stirAt({0, 1, 0}, 1.2);
  EXPECT_EQ(receiver->got["Next"], 1);
  EXPECT_EQ(tool->getComponent<MixerDrag>(), nullptr) << "the mixer's drag is removed";
  seconds(1.1);
  EXPECT_NEAR(tool->transform().localPosition().x, 10, 1e-3f);
}

TEST_F(StirToolTest, ASpoonLosesItsRectDragButStaysDraggableWithoutASecondCompletion) {
  auto& spoon = mixer(MixerDrag::MixerTyper::Spoon);
  auto& rect = inRect();
  // With no receiver here, the mixer's "Next" is the only call that can arrive.
  rect.reciverObject = {};
  frame();
  stirAt({0, 1, 0}, 1.2);
  EXPECT_EQ(receiver->got["Next"], 1);
  EXPECT_EQ(tool->getComponent<MixerinRectDrag>(), nullptr);
  EXPECT_EQ(tool->getComponent<MixerDrag>(), &spoon);
  seconds(1.1);
  const float before = progress();
  stirAt({0, 1, 0}, 0.5);
  EXPECT_GT(progress(), before) << "it still stirs";
  EXPECT_EQ(receiver->got["Next"], 1);
}

TEST_F(StirToolTest, WithoutAReceiverTheRectToolStillCompletesSilently) {
  auto& rect = inRect();
  rect.reciverObject = {};
  frame();
  stirAt({0, 1, 0}, 1.3);
  EXPECT_EQ(tool->getComponent<MixerinRectDrag>(), nullptr);
  seconds(1.1);
  // The slide doesn't depend on the call: with nobody to tell, the tool still leaves.
  EXPECT_NEAR(tool->transform().localPosition().x, 10, 1e-3f);
}

}  // namespace
