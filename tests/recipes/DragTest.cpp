// The recipe tool drag on small fixtures: each tool reacts by its name, mixing hands mix only
// while they really move (the first recipe's) or on every held frame (the others'), and the
// kitchen props react to being held, dragged into their targets and let go.

#include <gtest/gtest.h>

#include "../slime_body/SlimeWorld.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/input/Cursor.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "recipes/Drag.h"
#include "recipes/SlimeScene2.h"

using namespace platform;

namespace {

// Builds one recipe tool at a time with the few objects it acts on, drags it with the pointer and
// checks what changes around it. Tools get no references to their partners, so object names such
// as "Hand1", "MBMix3" or "MShadow" choose the behaviour and link the pieces; renaming one changes
// the test. Each test creates its objects, runs a frame so they start, then presses, moves and
// releases, with frames in between for the tool to react.
class RecipeDragTest : public SlimeWorld {
 protected:
  Drag& tool(const std::string& name, Vec3 at) {
    GameObject& o = world().createObject(name);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>()->setSize({1, 1, 0.2f});
    auto* drag = o.addComponent<Drag>();
    drag->screenPoint = {0, 0, 10};
    return *drag;
  }
  // Makes a sprite whose scale and alpha stand for how far a step has come, which are the values
  // the tools change.
  GameObject& layer(const std::string& name, Vec3 scale, float alpha, Vec3 at = {0, 0, 0}) {
    GameObject& o = world().createObject(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    o.addComponent<SpriteRenderer>()->color = {1, 1, 1, alpha};
    return o;
  }
  float alphaOf(GameObject& o) { return o.getComponent<SpriteRenderer>()->color.a; }
  // A finished tool loses its Drag while its object can stay in the world, so finding the object
  // is not enough.
  bool alive(const std::string& name) {
    GameObject* o = world().find(name);
    return o && o->getComponent<Drag>() != nullptr;
  }
};

TEST_F(RecipeDragTest, TheFirstRecipesHandMixesOnlyWhileItMovesAndNotAtTheOpenEndOfItsClamp) {
  Drag& hand = tool("MHand1", {0, -3, 0});
  GameObject& half = layer("MBMix1", {0.5f, 0.5f, 0}, 0);
  layer("MBMix2", {1, 1, 1}, 0, {0, -1, 0});
  frame();
  pressAt({0, -3, 0});
  frame(2);
  // The press itself may already add to the bar, so the later checks measure from this value and
  // not from zero.
  const float afterPress = hand.f_barFilling;
  frame(10);
  EXPECT_FLOAT_EQ(hand.f_barFilling, afterPress) << "held still";
  for (int i = 1; i <= 10; ++i) {
    // Each step of 0.05 is real movement and adds 0.1 to the bar, so ten frames add 1.0.
    moveTo({0, -3 + 0.05f * static_cast<float>(i), 0});
    frame();
  }
  EXPECT_NEAR(hand.f_barFilling, afterPress + 1.0f, 1e-4f) << "ten moving frames";
  // The layer grows by 0.005 for each 0.1 of the bar: a gain of 1.0 is ten steps, or 0.05 of
  // scale.
  EXPECT_NEAR(half.transform().localScale().x, 0.5f + 0.005f * (afterPress + 1.0f) / 0.1f, 1e-4f);
  const float beforeEdge = hand.f_barFilling;
  // The y goes back and forth by 0.1, so the hand does keep moving and only its place can stop the
  // mixing.
  for (int i = 0; i < 6; ++i) {
    moveTo({3, -3 + 0.1f * static_cast<float>(i % 2), 0});  // clamped to x = 2, outside the open rectangle
    frame();
  }
  EXPECT_NEAR(hand.transform().position().x, 2, 1e-5f);
  EXPECT_FLOAT_EQ(hand.f_barFilling, beforeEdge);
  release();
  frame();
}

TEST_F(RecipeDragTest, ARecipeHandCompletesOnceItsLayerIsOpaqueButNeverAfterItsScaleIsFull) {
  struct Case {
    Vec3 bigScale;
    float bigAlpha;
    bool completes;
  };
  // The first layer is short of full in both scale and alpha and gets there. The second starts at
  // full scale, where mixing no longer raises its alpha, so it stays at 0.5 and the hand is never
  // done.
  for (Case c : {Case{{0.9f, 0.9f, 0}, 0.9f, true}, Case{{1, 1, 0}, 0.5f, false}}) {
    SCOPED_TRACE(c.completes);
    tool("Hand1", {0, -3, 0});
    GameObject& big = layer("MBMix3", c.bigScale, c.bigAlpha);
    GameObject& small = layer("MBMix2", {1, 1, 1}, 1);
    GameObject& next = world().createObject("NextBtn");
    frame();
    pressAt({0, -3, 0});
    frame(40);  // held still: these hands mix on every held frame
    release();
    // Leaves time for the closing moves: the small layer shrinks away, Next slides in and the hand
    // drops out of view.
    frame(120);
    EXPECT_EQ(alive("Hand1"), !c.completes);
    if (c.completes) {
      EXPECT_NEAR(small.transform().localScale().x, 0, 1e-6f);
      EXPECT_NEAR(next.transform().localPosition().x, 2.19f, 1e-3f) << "outside the recipe scenes, Next comes";
      EXPECT_LT(world().find("Hand1")->transform().localPosition().y, -13.9f);
    } else {
      EXPECT_FLOAT_EQ(alphaOf(big), 0.5f);
    }
    // The next case uses the same names, and a lookup by name could find the old objects. The
    // frame after this lets the removal take effect.
    for (const char* n : {"Hand1", "MBMix3", "MBMix2", "NextBtn"}) world().destroy(*world().find(n));
    frame();
  }
}

TEST_F(RecipeDragTest, TheColourBottleHidesThePanelWhileHeldAndPoursOnceOverTheBowl) {
  GameObject& panel = world().createObject("ColorPanel");
  auto* scene = world().createObject("SlimeScene2").addComponent<SlimeScene2>();
  scene->ColorPanel = Ref<GameObject>(&panel);
  tool("BotleColor", {4.5f, 1.5f, 0});
  frame(200);  // the scene's interstitial closes
  pressAt({4.5f, 1.5f, 0});
  frame();
  EXPECT_FALSE(panel.activeSelf());
  moveTo({4, 1, 0});
  frame(2);
  release();
  frame();
  EXPECT_TRUE(panel.activeSelf()) << "let go outside the bowl";

  // The bottle stays where it was let go, so the second press has to start at (4, 1).
  pressAt({4, 1, 0});
  frame();
  moveTo({1, 0, 0});
  frame(2);
  EXPECT_FALSE(alive("BotleColor")) << "it poured and cannot be picked up again";
  release();
  frame();
  EXPECT_FALSE(panel.activeSelf()) << "the release reaches no behaviour";
}

TEST_F(RecipeDragTest, ThePipingBagFillsTheTrayBy0003AFrameThenStopsForGood) {
  tool("PipingBag", {0, 0, 0});
  GameObject& tray = layer("TrayCream", {0.985f, 0.985f, 1}, 1);
  frame();
  pressAt({0, 0, 0});
  // Only the two drag frames fill: 0.985 + 2 * 0.003 = 0.991.
  frame(3);  // the press, then two drag frames
  EXPECT_NEAR(tray.transform().localScale().x, 0.991f, 1e-4f);
  EXPECT_FALSE(Cursor::visible()) << "hidden while held";
  // Three more frames reach 1.0. The others show that the scale does not go past it.
  frame(10);
  EXPECT_FALSE(alive("PipingBag"));
  EXPECT_NEAR(tray.transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(Cursor::visible()) << "the release will never reach the removed bag";
  release();
  frame();
}

TEST_F(RecipeDragTest, TheMoldTiltsWhileHeldAndGoesBackUnlessDroppedInItsRectangle) {
  struct Case {
    Vec3 drop;
    bool back;
  };
  // The first drop is outside the rectangle, so the mold returns and its shadow shows again. The
  // second is inside, so it stays there with the shadow off.
  for (Case c : {Case{{3, 2, 0}, true}, Case{{0, -2, 0}, false}}) {
    SCOPED_TRACE(c.back);
    tool("Mold", {-1.75f, 0.07f, 0});
    GameObject& shadow = layer("MShadow", {1, 1, 1}, 1);
    frame();
    pressAt({-1.75f, 0.07f, 0});
    frame();
    EXPECT_FALSE(shadow.getComponent<SpriteRenderer>()->enabled());
    EXPECT_NEAR(world().find("Mold")->transform().eulerAngles().z, 45, 1e-3f);
    EXPECT_FALSE(Cursor::visible()) << "the held tool hides the cursor";
    moveTo(c.drop);
    frame(2);
    release();
    // Gives the way back time to finish before the position is read.
    frame(30);
    EXPECT_TRUE(Cursor::visible());
    const Vec3 at = world().find("Mold")->transform().position();
    EXPECT_NEAR(at.x, c.back ? -1.75f : c.drop.x, 1e-3f);
    EXPECT_EQ(shadow.getComponent<SpriteRenderer>()->enabled(), c.back);
    world().destroy(*world().find("Mold"));
    world().destroy(shadow);
    frame();
  }
}

TEST_F(RecipeDragTest, TheSprayGoesBackAndFallsSilentOnRelease) {
  tool("Spray", {1.75f, 1, 0});
  auto* particles = world().createObject("SprayParticle").addComponent<ParticleSystem>();
  AudioSource& music = soundObject("SprayMusic");
  frame();
  pressAt({1.75f, 1, 0});
  frame();
  // Particles and music are started here by hand, so the checks after the release always have
  // something running to be stopped.
  particles->Play();
  music.play();
  moveTo({0, -1, 0});
  frame(3);
  release();
  frame(30);
  GameObject& spray = *world().find("Spray");
  EXPECT_NEAR(spray.transform().position().x, 1.75f, 1e-3f);
  // The angle is read in the range 0 to 360, so a tilt of -45 degrees appears as 315.
  EXPECT_NEAR(spray.transform().eulerAngles().z, 315, 1e-3f);
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(RecipeDragTest, TheRollerPressesTheDoughOnlyWhileItIsIdleAndInside) {
  // Both states share one motionless clip and there are no transitions, so setting the "Dough"
  // flag cannot leave Idle by itself. Only the play() call below does.
  AnimationLibrary::define("RecipeDoughIdle", nlohmann::json::parse(
      R"({"clip": {"length": 1, "loop": true, "curves": [{"path": "", "property": "rotation.z", "keys": [[0, 0], [1, 0]]}]}})"));
  AnimationLibrary::define("RecipeDough", nlohmann::json::parse(R"({"controller": {
      "parameters": [{"name": "Dough", "type": "bool"}],
      "states": [{"name": "Idle", "clip": "RecipeDoughIdle"}, {"name": "Rolled", "clip": "RecipeDoughIdle"}],
      "defaultState": "Idle", "transitions": []}})"));
  tool("Roller", {3, 2, 0});
  auto* dough = world().createObject("Dough").addComponent<Animator>();
  dough->setController(&AnimationLibrary::controller("RecipeDough"));
  frame();
  pressAt({3, 2, 0});
  frame();
  moveTo({0, -1, 0});
  frame(2);
  EXPECT_TRUE(dough->getBool("Dough"));
  moveTo({0, 1, 0});
  frame(2);
  EXPECT_FALSE(dough->getBool("Dough")) << "out of the rectangle";
  dough->play("Rolled");
  // The same spot set the flag earlier while the dough was idle, so the state is the only
  // difference now.
  moveTo({0, -1, 0});
  frame(2);
  EXPECT_FALSE(dough->getBool("Dough")) << "not idle";
  release();
  frame();
}

}  // namespace
