/*
 * Runs the small movement and visibility components one at a time in a bare world and checks where
 * they end up after a known number of frames, with 60 frames to a second. Pulses and swings are
 * sampled every frame for their extremes, while drops and triggers are judged after enough time
 * has passed. The camera and pointer tests go through Input, whose pointer and screen size are
 * shared, so the order of setting input and running a frame matters.
 */
#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "platform/camera/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "shell/AlphaUpDown.h"
#include "shell/ButtonRotation.h"
#include "shell/CameraScreenResolution.h"
#include "shell/DetermineIsMouseMoving.h"
#include "shell/FallingScreen.h"
#include "shell/TouchMousePosition.h"
#include "shell/in_out_btn.h"
#include "shell/kelShowTick.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

class Motion : public WorldTest {
 protected:
  // Set back 10 units so that objects on the z = 0 plane lie in front of it.
  Camera& camera(bool orthographic) {
    GameObject& o = world->createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().setPosition({0, 0, -10});
    auto* c = o.addComponent<Camera>();
    c->setOrthographic(orthographic);
    return *c;
  }
};

TEST_F(Motion, AlphaPulseReplacesTheTintAndTurnsAtItsBounds) {
  GameObject& o = world->createObject("Glow");
  auto* sprite = o.addComponent<SpriteRenderer>();
  // Red, so the pulse visibly replaces the whole colour with white and doesn't merely change the
  // alpha.
  sprite->color = {1, 0, 0, 1};
  auto* pulse = o.addComponent<AlphaUpDown>();
  pulse->min = 0.5f;
  pulse->max = 0.9f;
  frames(1);
  EXPECT_EQ(sprite->color, Color(1, 1, 1, 0.9f));  // white at once
  float lowest = 1, highest = 0;
  for (int i = 0; i < 200; ++i) {
    frames(1);
    lowest = std::min(lowest, sprite->color.a);
    highest = std::max(highest, sprite->color.a);
  }
  // The tolerance leaves room for the pulse to turn slightly past its bound, as it moves in steps.
  EXPECT_NEAR(lowest, 0.5f, 0.011f);
  EXPECT_NEAR(highest, 0.9f, 0.011f);
}

TEST_F(Motion, SwingingButtonStartsOppositeAndSwingsBothWays) {
  GameObject& o = world->createObject("Btn");
  o.addComponent<ButtonRotation>();
  frames(1);
  // Euler angles may read 340 for a tilt of -20; deltaAngle from 0 folds that back to -20, so both
  // sides of the swing compare properly.
  float first = deltaAngle(0, o.transform().eulerAngles().z);
  EXPECT_NEAR(first, 20, 1.0f);
  float lowest = 90;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    lowest = std::min(lowest, deltaAngle(0, o.transform().eulerAngles().z));
  }
  EXPECT_NEAR(lowest, -20, 1.0f);
}

TEST_F(Motion, FallingPieceResetsHiddenAfterEachDrop) {
  GameObject& o = world->createObject("Piece");
  o.transform().setPosition({1, 2, 0});
  auto* sprite = o.addComponent<SpriteRenderer>();
  auto* piece = o.addComponent<FallingScreen>();
  frames(1);
  piece->Drop();
  EXPECT_GE(piece->time, 0.4f);
  EXPECT_LE(piece->time, 2.0f);
  frames(60);  // the 1 s delay
  EXPECT_NEAR(o.transform().position().y, 2, 0.05f);
  // Another 2.5 s, longer than the longest drop of 2 s, so the piece is hidden and back at its
  // start whatever time was picked.
  frames(150);
  EXPECT_FALSE(sprite->enabled());
  EXPECT_EQ(o.transform().position(), (Vec3{1, 2, 0}));
}

TEST_F(Motion, ShowHidePairTogglesAndTickFollowsItsObject) {
  GameObject& a = world->createObject("Out");
  GameObject& b = world->createObject("In");
  GameObject& panel = world->createObject("Panel");
  auto* outBtn = a.addComponent<in_out_btn>();
  auto* inBtn = b.addComponent<in_out_btn>();
  outBtn->btns = {Ref<GameObject>(&panel)};
  outBtn->btn = Ref<GameObject>(&b);
  inBtn->btns = {Ref<GameObject>(&panel)};
  inBtn->btn = Ref<GameObject>(&a);
  // Just one button of the pair shows at a time. Each call acts on the panel, reveals the partner
  // and hides its own object, so the two calls undo each other.
  b.setActive(false);
  outBtn->out_btn();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(b.activeSelf());
  EXPECT_FALSE(a.activeSelf());
  inBtn->int_btn();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());

  GameObject& tick = world->createObject("Tick");
  GameObject& item = world->createObject("Item");
  item.addComponent<kelShowTick>()->tick = Ref<GameObject>(&tick);
  // No frame runs between the switch and the check: the tick must follow as part of setActive
  // itself.
  item.setActive(false);
  EXPECT_FALSE(tick.activeSelf());
  item.setActive(true);
  EXPECT_TRUE(tick.activeSelf());
}

TEST_F(Motion, TriggerZoneDeletesWhatEntersIt) {
  GameObject& zone = world->createObject("Bin");
  zone.addComponent<BoxCollider>()->setTrigger(true);
  // Added by its registered name, as scene data would do it; a null result means the type is not
  // registered.
  ASSERT_NE(zone.addComponent("ExtraDestroy"), nullptr);
  GameObject& ball = world->createObject("Crumb");
  ball.transform().setPosition({0, 3, 0});
  ball.addComponent<BoxCollider>();
  ball.addComponent<Rigidbody>();
  // After the crumb is destroyed the plain reference may no longer be used, whereas a Ref can
  // still be asked and turns false.
  Ref<GameObject> ref(&ball);
  frames(120);
  EXPECT_FALSE(ref);
}

TEST_F(Motion, CameraKeepsItsAuthoredWidth) {
  Camera& cam = camera(true);
  cam.setOrthographicSize(5);
  auto* fit = cam.gameObject().addComponent<CameraScreenResolution>();
  fit->adaptPosition = 1;
  Input::setScreenSize({1280, 720});
  frames(2);
  EXPECT_FLOAT_EQ(cam.orthographicSize(), 5);  // the authoring shape changes nothing
  EXPECT_FLOAT_EQ(cam.transform().position().y, 0);
  Input::setScreenSize({720, 720});
  frames(1);
  // On a square screen the half height must equal the old half width: 5 * 1280 / 720 is about
  // 8.89. The camera then drops to 5 - 8.89 = -3.89, which keeps the top edge of the view at y =
  // 5.
  float width = 5 * 1280.0f / 720.0f;
  EXPECT_NEAR(cam.orthographicSize(), width, 1e-4);
  EXPECT_NEAR(cam.transform().position().y, 5 - width, 1e-4);
  // The screen size is shared through Input, so it is put back for later tests.
  Input::setScreenSize({1280, 720});
}

TEST_F(Motion, PointerHelpersFollowAndWatchThePressedPointer) {
  Camera& cam = camera(true);
  GameObject& follower = world->createObject("Follower");
  follower.transform().setPosition({0, 0, 5});
  follower.addComponent<TouchMousePosition>();
  auto* watcher = world->createObject("Watcher").addComponent<DetermineIsMouseMoving>();
  watcher->threshold = 3;
  frames(1);
  // Projects a known world point to a pixel, so the follower must come back to x = 2. It starts at
  // z = 5 and is expected on the z = 0 plane.
  Vec3 target = cam.worldToScreenPoint({2, 1, 0});
  Input::setPointer(target.xy());
  Input::setPointerButton(0, true);
  frames(1);
  EXPECT_NEAR(follower.transform().position().x, 2, 1e-3);
  EXPECT_NEAR(follower.transform().position().z, 0, 1e-6);
  EXPECT_FALSE(DetermineIsMouseMoving::MouseIsMoving());  // a press without movement
  // 40 pixels is far above the threshold of 3, and the button is still held, so this counts as
  // movement; the pointer's jump in the frame of the press did not.
  Input::setPointer(target.xy() + Vec2{40, 0});
  frames(1);
  EXPECT_TRUE(DetermineIsMouseMoving::MouseIsMoving());
  Input::setPointerButton(0, false);
  frames(3);
  EXPECT_TRUE(DetermineIsMouseMoving::MouseIsMoving());  // kept until the next press
}

}  // namespace
