// The first recipe's controller on small fixtures: the glue call that only acts the second time,
// the busy flag the steps share, the foam that grows per frame while the can is held, the eight
// strokes and the finishing tap, and colours outside the arrays.

#include <gtest/gtest.h>

#include "../slime_body/SlimeWorld.h"
#include "../support/LogCapture.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "recipes/Screen3.h"
#include "recipes/SlimeScene2.h"
#include "shell/GameManager.h"

using namespace platform;
using testing_support::LogCapture;

namespace {

// The error text stays in this local and is dropped, so a test sees just the reference that the
// lookup returned.
SpriteRef sprite(const std::string& name) {
  std::string error;
  return SpriteLibrary::find(name, error);
}

// Builds the controller on an otherwise bare object. Each test then adds the scene objects its
// steps look up by name, and calls the handlers directly or through sendMessage. The frames run in
// the constructor come before any test body, so timings in the tests count from a scene that is
// already settled.
class FirstRecipeTest : public SlimeWorld {
 protected:
  FirstRecipeTest() {
    scene = world().createObject("SlimeScene2").addComponent<SlimeScene2>();
    frame(200);  // its Chartboost interstitial closes
  }
  GameObject& spriteObject(const std::string& name) {
    GameObject& o = world().createObject(name);
    o.addComponent<SpriteRenderer>();
    return o;
  }
  // The named object must exist and carry a SpriteRenderer, since both lookups are dereferenced
  // unchecked. A renderer without a sprite gives the empty string.
  std::string spriteOf(const std::string& name) {
    const SpriteRef s = world().find(name)->getComponent<SpriteRenderer>()->sprite;
    return s ? s->name : "";
  }
  SlimeScene2* scene = nullptr;
};

// The tween is added with autoplay off, so one counted on the hand must come from CallGlue. The
// counts 0, 1, 1, 1 show that the first call starts nothing, the second starts the tween, and
// calls three and four do not add another.
TEST_F(FirstRecipeTest, OnlyTheSecondCallOfCallGlueBringsTheGlueHand) {
  GameObject& hand = world().createObject("GlueHand");
  auto* tweens = hand.addComponent<TweenAnimation>();
  SceneTween in;
  in.id = "in";
  in.vector = {1.6f, 1.3f, 0};
  in.autoplay = false;
  tweens->tweens.push_back(in);
  frame();
  const int expected[] = {0, 1, 1, 1};
  for (int call = 0; call < 4; ++call) {
    scene->CallGlue();
    frame();
    EXPECT_EQ(Tween::countOf(hand), expected[call]) << "call " << call + 1;
  }
}

// The first wash tap comes 30 frames into the squeeze and is refused, leaving its counter at 0.
// After 100 more frames the second squeeze can start. The third glue tap still raises the counter
// to 3 but leaves isclick false, and that lets the wash tap right after it through without a wait.
TEST_F(FirstRecipeTest, GlueAndHandWashTakeTurnsAndAThirdTapIsIgnoredWithoutBlocking) {
  for (const char* name : {"GlueHand", "HWHand", "BGlue", "BHWash", "SHCream"}) spriteObject(name);
  scene->gameObject().sendMessage("GlueHandClick");
  frame(30);
  scene->gameObject().sendMessage("HandWashClick");  // inside the squeeze's 2 s
  EXPECT_EQ(scene->clickcountWash, 0);
  frame(100);
  scene->gameObject().sendMessage("GlueHandClick");
  frame(130);
  scene->gameObject().sendMessage("GlueHandClick");
  EXPECT_EQ(scene->clickClueCount, 3);
  EXPECT_FALSE(scene->isclick) << "the third tap does not block";
  scene->gameObject().sendMessage("HandWashClick");
  EXPECT_EQ(scene->clickcountWash, 1);
  frame(60);
  EXPECT_NEAR(world().find("BGlue")->transform().localScale().x, 0.66f, 1e-4f);
}

// Growth is 0.008 a frame: 10 held frames give 0.08, 10 released frames add nothing, and 10 more
// held ones give 0.16. A restart from zero would read 0.08 again at the last check.
TEST_F(FirstRecipeTest, TheFoamGrowsEachFrameTheCanIsHeldAndContinuesFromWhereItStopped) {
  spriteObject("SHCream");
  GameObject& foam = spriteObject("BSHCream");
  foam.transform().setLocalScale({0, 0, 0});
  GameObject& panel = world().createObject("ColorPanel");
  panel.setActive(false);
  scene->ColorPanel = Ref<GameObject>(&panel);
  scene->HandShaveClick();
  frame(10);
  EXPECT_NEAR(foam.transform().localScale().x, 0.08f, 1e-4f);
  scene->HandShakeup();
  frame(10);
  EXPECT_NEAR(foam.transform().localScale().x, 0.08f, 1e-4f) << "let go: it stops";
  scene->HandShaveClick();
  frame(10);
  EXPECT_NEAR(foam.transform().localScale().x, 0.16f, 1e-4f);
  // At 0.008 a frame, 120 more frames would add 0.96 to the 0.16, enough to pass full size, so the
  // hold has ended by itself and the panel is showing.
  frame(120);
  EXPECT_TRUE(panel.activeSelf()) << "full: the colours come";
  EXPECT_FALSE(scene->ShaveClick);
}

// Nine frames are loaded but the strokes show indices 0 to 7; the ninth tap takes the finishing
// path and leaves mix_7 in place.
TEST_F(FirstRecipeTest, EightStrokesShowTheMixingFramesInOrderAndTheNinthTapFinishes) {
  for (int k = 0; k < 9; ++k) scene->Mixanim.push_back(sprite("recipes/mix_" + std::to_string(k)));
  spriteObject("MBMix");
  GameObject& half = spriteObject("MBMix1");
  half.getComponent<SpriteRenderer>()->color = {1, 1, 1, 0};
  GameObject& next = world().createObject("NextBtn");
  GameObject& hand = spriteObject("MHand");
  auto* animator = hand.addComponent<Animator>();
  animator->setController(&AnimationLibrary::controller("RecipeMixHand"));
  frame();
  for (int stroke = 0; stroke < 8; ++stroke) {
    scene->HandHit();
    // If this tap counted, the first stroke would already show mix_1 instead of mix_0. HandsOff
    // ends the stroke, and the next HandHit is accepted after it.
    scene->HandHit();  // a tap during the stroke does nothing
    EXPECT_EQ(spriteOf("MBMix"), "recipes/mix_" + std::to_string(stroke));
    EXPECT_TRUE(animator->getBool("Mix"));
    frame(5);
    scene->HandsOff();
  }
  scene->HandHit();
  frame(130);
  EXPECT_EQ(spriteOf("MBMix"), "recipes/mix_7") << "the finishing tap shows no new frame";
  EXPECT_NEAR(half.getComponent<SpriteRenderer>()->color.a, 1, 1e-4f);
  EXPECT_NEAR(next.transform().localPosition().x, 2.19f, 1e-4f);
}

// Two bottle sprites are set and colour 40 is asked for. The selection itself keeps 40, while the
// picture falls back to the first sprite.
TEST_F(FirstRecipeTest, AColourOutsideTheArraysShowsTheFirstWithAWarningAndReadsNothingOutside) {
  LogCapture log;
  scene->ColorBotle = {sprite("recipes/color_bottle_1"), sprite("recipes/color_bottle_2")};
  spriteObject("BotleColor");
  scene->colorBottleSelection(40);
  frame(60);
  EXPECT_EQ(GameManager::Instance().ItemColorSelect, 40);
  EXPECT_EQ(spriteOf("BotleColor"), "recipes/color_bottle_1");
  int warnings = 0;
  for (const std::string& w : log.texts(LogLevel::Warning)) warnings += w.find("ColorBotle") != std::string::npos;
  // Counted before ColorDrop runs, so the warning that call gives cannot change the number.
  EXPECT_EQ(warnings, 1);
  scene->ColorDrop();  // no particle object of its own: skipped with a warning
  // The selection is held by the GameManager instance and not by this scene, so an ordinary value
  // is put back in place of 40.
  GameManager::Instance().ItemColorSelect = 2;
}

TEST_F(FirstRecipeTest, AMissingObjectAControllerLooksUpSkipsItsStepWithOneWarningNamingIt) {
  LogCapture log;
  world().createObject("Jiggle").addComponent<Screen3>();  // its scene has no "MBMix2"
  frame(30);
  int warnings = 0;
  // The quotes are part of the search text, so a warning about a longer name such as MBMix21 would
  // not be counted.
  for (const std::string& w : log.texts(LogLevel::Warning)) warnings += w.find("\"MBMix2\"") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
