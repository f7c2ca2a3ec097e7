/*
 * Drives an Animator in fixed steps, mostly kDt of an eighth of a second, and checks states,
 * poses, events and warnings. The fixture puts the animator and an AnimationEventProbe on one
 * object, so the probe receives the clip events. Parameters switch the state at the next frame,
 * the frame that enters a state leaves it at time zero, and later frames advance it; the frame
 * counts below rely on this.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/EighthStep.h"
#include "../support/SteppedWorld.h"
#include "AnimationTestAssets.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;

namespace {

using testing_support::kDt;

class AnimatorTest : public testing_support::SteppedWorldTest {
 protected:
  AnimatorTest() {
    defineAnimationTestAssets();
    GameObject& o = world->createObject("Mixer");
    probe = o.addComponent<AnimationEventProbe>();
    animator = o.addComponent<Animator>();
    animator->setController(&AnimationLibrary::controller("TestStirrer"));
    frames(1, kDt);  // at time zero: the default state shows its first pose
  }
  float turn() const { return animator->transform().localEulerAngles().z; }
  // Stirring from the start of the state (the bool keeps it there).
  void startStirring() {
    animator->setBool("Mix", true);
    animator->play("Stir");
  }

  AnimationEventProbe* probe = nullptr;
  Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, ABoolSwitchesTheStateBothWays) {
  EXPECT_TRUE(animator->currentState().isName("Idle"));
  animator->setBool("Mix", true);
  frames(1, kDt);
  EXPECT_TRUE(animator->currentState().isName("Stir"));
  EXPECT_EQ(animator->currentState().normalizedTime, 0);
  frames(2, kDt);
  // Two frames of 0.125 s are a quarter of the 1 s clip, and a quarter of its 360 degree turn is
  // 90.
  EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 0.25f);
  EXPECT_NEAR(turn(), 90, 1e-3);
  animator->setBool("Mix", false);
  frames(1, kDt);
  EXPECT_TRUE(animator->currentState().isName("Idle"));
}

TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneAndStandsStillAtSpeedZero) {
  startStirring();
  frames(11, kDt);  // the entry frame, then 1.25 s
  EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 1.25f);
  // 1.25 turns are 450 degrees, which read as 90. Only the stroke at 0.5 has been passed.
  EXPECT_NEAR(turn(), 90, 1e-3);
  EXPECT_EQ(probe->strokes, 1);

  animator->setSpeed(0);
  frames(8, kDt);
  EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 1.25f);
  EXPECT_NEAR(turn(), 90, 1e-3);
  EXPECT_EQ(probe->strokes, 1);  // the stroke at 1.5 passes waits

  animator->setSpeed(1);
  frames(4, kDt);
  // Four frames add 0.5 to the held 1.25, which passes the waiting stroke at 1.5.
  EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 1.75f);
  EXPECT_EQ(probe->strokes, 2);
}

TEST_F(AnimatorTest, AnEventFiresOncePerPass) {
  struct Case {
    double dt;
    int frames;
    int strokes;
  };
  // 4 s of stirring in small frames; 3 s in frames of 0.75 s, two of which each cross a stroke and
  // one of which crosses two.
  for (Case c : {Case{1.0 / 60, 240, 4}, Case{0.75, 4, 3}}) {
    // The cases share one probe, so the count from the case before must go.
    probe->strokes = 0;
    startStirring();
    frames(1, c.dt);
    double enteredAt = Time::time();
    // Strokes lie at 0.5, 1.5, 2.5 and 3.5 s after entry. 240 frames of 1/60 s cover 4 s and pass
    // four; 4 frames of 0.75 s cover 3 s and pass three.
    frames(c.frames, c.dt);
    EXPECT_EQ(probe->strokes, c.strokes) << "dt " << c.dt;
    // Large frames are left out: there the stroke due at 2.5 s is delivered only in the frame that
    // ends at 3 s.
    if (c.dt < 0.1) {
      EXPECT_NEAR(probe->lastStrokeAt - enteredAt, 3.5, 1e-9);  // in the frame that reaches it
    }
  }
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsThatFramesEvents) {
  // The first stroke calls play from inside event delivery. The stroke at 1.5 belongs to the state
  // just left, so it must be dropped although the same frame passed it.
  probe->onStroke = "Full";
  startStirring();
  frames(1, kDt);
  frames(1, 2.0);  // one frame passing the strokes at 0.5 and 1.5
  EXPECT_EQ(probe->strokes, 1);
  EXPECT_TRUE(animator->currentState().isName("Full"));
}

TEST_F(AnimatorTest, ATriggerFiresOnceAndAnExitTimeLeadsBack) {
  animator->setTrigger("Poke");
  frames(1, kDt);
  EXPECT_TRUE(animator->currentState().isName("Poked"));
  EXPECT_EQ(probe->marks, 1);  // the event at time 0 fires on entry
  EXPECT_EQ(probe->lastMark, 7);
  // Two frames reach 0.25 s, where the scale key is 2; two more below reach 0.5 s, the clip's full
  // length.
  frames(2, kDt);
  EXPECT_FLOAT_EQ(animator->transform().localScale().x, 2);
  frames(2, kDt);  // the clip's end: exit time 1 reached
  EXPECT_TRUE(animator->currentState().isName("Idle"));
  frames(8, kDt);
  EXPECT_TRUE(animator->currentState().isName("Idle"));  // the trigger was used up
  EXPECT_EQ(probe->marks, 1);

  animator->setInteger("Level", 3);
  frames(1, kDt);
  EXPECT_TRUE(animator->currentState().isName("Full"));
  frames(3, kDt);
  EXPECT_TRUE(animator->currentState().isName("Full"));  // the any-state way in does not restart it
}

TEST_F(AnimatorTest, UnknownStatesAndParametersWarnOnceAndChangeNothing) {
  startStirring();
  frames(3, kDt);
  animator->play("Stirring");
  animator->setBool("mix", true);
  animator->setBool("mix", true);
  animator->setBool("Poke", true);
  EXPECT_FALSE(animator->getBool("mix"));
  frames(1, kDt);
  EXPECT_TRUE(animator->currentState().isName("Stir"));
  // One warning each for the unknown state, the parameter "mix" and the bool call on a trigger.
  // The repeated setBool and the getBool use the same unknown name and add none.
  EXPECT_EQ(problems.size(), 3u);
  EXPECT_TRUE(logged("no state named \"Stirring\""));
  EXPECT_TRUE(logged("no parameter named \"mix\""));
  EXPECT_TRUE(logged("\"Poke\" is a trigger, not a bool"));
}

TEST_F(AnimatorTest, DisablingStartsOverUnlessTheStateIsKept) {
  animator->setBool("Mix", true);
  frames(4, kDt);
  animator->setEnabled(false);
  frames(4, kDt);
  EXPECT_TRUE(animator->currentState().isName("Stir"));
  float frozen = animator->currentState().normalizedTime;
  // The first of the four frames enters Stir at zero, and the other three give 3 x 0.125 = 0.375;
  // the disabled frames add nothing.
  EXPECT_FLOAT_EQ(frozen, 0.375f);
  animator->setEnabled(true);
  // Enabling alone resets the state and the parameters, with no frame in between.
  EXPECT_TRUE(animator->currentState().isName("Idle"));
  EXPECT_FALSE(animator->getBool("Mix"));
}

TEST_F(AnimatorTest, ClipsOfTheCurrentStateAndOfTheController) {
  const AnimatorController& c = *animator->controller();
  EXPECT_EQ(c.firstClip(), &AnimationLibrary::clip("TestIdle"));
  // Four states but three clips, since Full has none.
  EXPECT_EQ(c.clips().size(), 3u);
  startStirring();
  frames(1, kDt);
  auto clips = animator->currentClips();
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].clip->name(), "TestStir");
  EXPECT_FLOAT_EQ(clips[0].clip->length(), 1);
  // A mixing tool's progress check: more than one full pass of the stirring clip.
  auto progressed = [&] { return clips[0].clip->length() * animator->currentState().normalizedTime > clips[0].clip->length(); };
  // Eight frames bring the state to exactly 1, which is not more than one pass; the ninth gives
  // 1.125.
  frames(8, kDt);
  EXPECT_FALSE(progressed());
  frames(1, kDt);
  EXPECT_TRUE(progressed());
  animator->play("Full");
  EXPECT_TRUE(animator->currentClips().empty());
}

TEST_F(AnimatorTest, ScenesNameControllersAndBadOnesFailTheLoad) {
  auto load = [&](const char* controller) {
    // controller is pasted in as raw JSON, so a name must bring its own quotes.
    nlohmann::json objects = nlohmann::json::parse(
        std::string(R"([{"name": "Hand", "components": [{"type": "Animator", "controller": )") + controller + "}]}]");
    return SceneLoader::createDormant(*world, objects, "scene.json");
  };
  auto made = load("\"TestStirrer\"");
  world->bringToLife(made);
  auto* a = made[0]->getComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->currentState().isName("Idle"));
  try {
    load("\"TestStirer\"");
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("TestStirer"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("/objects/0/components/0/controller"), std::string::npos) << e.what();
  }
  EXPECT_THROW(load("\"TestStir\""), LoadError);  // a clip, not a controller
}

TEST(AnimatorControllerTest, BadControllersNameWhatIsWrong) {
  defineAnimationTestAssets();
  struct Case {
    const char* controller;
    const char* complaint;
  };
  // Each controller is valid but for one flaw. States without a clip are accepted, as Full in the
  // shared assets shows, so the short states here do not cause the complaint.
  const Case cases[] = {
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "no state named \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})", "no state named \"C\""},
      {R"({"states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Go", "is": true}]}]})",
       "no parameter named \"Go\""},
      {R"({"parameters": [{"name": "Go", "type": "boolean"}], "states": [{"name": "A"}]})", "unknown parameter type"},
      {R"({"states": [{"name": "A", "clip": "NoSuchClip"}]})", "NoSuchClip"},
      {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
       "needs conditions or an exit time"},
      {R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "N", "is": true}]}]})",
       "a int condition takes"},
      {R"({"states": []})", "at least one state"},
      {R"({"states": [{"name": "A", "sped": 2}]})", "unknown key \"sped\""},
  };
  for (const Case& c : cases) {
    try {
      AnimationLibrary::define("TestBroken", nlohmann::json::parse(std::string("{\"controller\": ") + c.controller + "}"));
      // ADD_FAILURE records the failure and goes on, so one accepted controller does not hide the
      // remaining cases.
      ADD_FAILURE() << "accepted: " << c.controller;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.complaint), std::string::npos) << e.what();
    }
  }
}
