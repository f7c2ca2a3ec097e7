// The finger-drag translate and tap components.

#include <gtest/gtest.h>

#include "../../slime_body/SlimeWorld.h"
#include "platform/gesture/FingerDragTranslate.h"
#include "platform/gesture/FingerTap.h"

using namespace platform;

namespace {

class GestureTest : public SlimeWorld {};

// The finger travels 6 · 0.5 = 3 units, so the knife goes 3 at sensitivity 1, 1.5 at 0.5, none
// when disabled, and stops at 2 when clamped.
TEST_F(GestureTest, TheDraggedObjectFollowsTheFingerScaledByItsSensitivityAndStaysInBounds) {
  struct Case {
    float sensitivity;
    bool enabled;
    bool clamp;
    float expectedX;
  };
  for (Case c : {Case{1, true, false, 3}, Case{0.5f, true, false, 1.5f}, Case{1, false, false, 0},
                 Case{1, true, true, 2}}) {
    GameObject& knife = world().createObject("Knife");
    auto* drag = knife.addComponent<FingerDragTranslate>();
    drag->Sensitivity = c.sensitivity;
    drag->clampToBounds = c.clamp;
    // Set in each case, though it only counts with clampToBounds on: the first case goes on to 3,
    // past this limit.
    drag->boundsMax = {2, 10, 10};
    drag->setEnabled(c.enabled);
    frame();
    // The press is 4 units from the knife, which must move by the finger's travel and not jump to
    // the finger.
    pressAt({-4, 1, 0});  // anywhere on the screen
    frame();
    for (int i = 1; i <= 6; ++i) {
      moveTo({-4 + 0.5f * static_cast<float>(i), 1, 0});
      frame();
    }
    release();
    frame();
    EXPECT_NEAR(knife.transform().position().x, c.expectedX, 1e-3f) << c.sensitivity << " " << c.enabled << " " << c.clamp;
    EXPECT_NEAR(knife.transform().position().y, 0, 1e-3f) << "the finger moved along x only";
    moveTo({4, 1, 0});
    frame();
    EXPECT_NEAR(knife.transform().position().x, c.expectedX, 1e-3f) << "a finger that is up moves nothing";
    world().destroy(knife);
    frame();
  }
}

TEST_F(GestureTest, ATapIsAQuickPressAndReleaseInPlace) {
  struct Case {
    const char* what;
    int heldFrames;
    float moved;
    bool enabled;
    int taps;
  };
  // Each of the last three cases spoils one condition of the first: the time held, the distance
  // moved, or the component being enabled.
  for (Case c : {Case{"quick tap", 3, 0, true, 1}, Case{"long hold", 60, 0, true, 0},
                 Case{"drag", 3, 2, true, 0}, Case{"disabled", 3, 0, false, 0}}) {
    GameObject& tool = world().createObject("Tool");
    auto* tap = tool.addComponent<FingerTap>();
    tap->setEnabled(c.enabled);
    int raised = 0;
    // The handler refers to a local of this loop, so the tool is destroyed before the round ends.
    tap->Tapped.add(HandlerKey{}, [&raised](Vec2) { ++raised; });
    frame();
    pressAt({0, 0, 0});
    frame(c.heldFrames);
    moveTo({c.moved, 0, 0});
    // The move and the release come with no frame between them, so the drag must be noticed from
    // where the finger was let go.
    release();
    frame();
    EXPECT_EQ(tap->tapCount(), c.taps) << c.what;
    EXPECT_EQ(raised, c.taps) << c.what;
    world().destroy(tool);
    frame();
  }
}

}  // namespace
