/*
 * Plays animation clips written as JSON through a LegacyAnimation and checks what they do to an
 * object and its child. The fixture defines two clips and builds a Jug with a Stream child, whose
 * probes record what the curves and the event deliver. The playing tests give the component a
 * clip, call play() and step the world by kDt, an eighth of a second, so that key times fall
 * exactly on frames. The last two tests start from a scene description and from malformed
 * definitions instead.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/EighthStep.h"
#include "../support/SteppedWorld.h"
#include "../support/TintProbe.h"
#include "AnimationTestAssets.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;

namespace {

using testing_support::kDt;

class ClipTest : public testing_support::SteppedWorldTest {
 protected:
  // The base class has already made the world when this body runs. Stream must be a child of Jug
  // under exactly that name, because the curves find it by their path; curves without a path act
  // on the Jug itself.
  ClipTest() {
    defineAnimationTestAssets();
    AnimationLibrary::define("TestPour", nlohmann::json::parse(R"({"clip": {"length": 1,
        "curves": [
          {"property": "position", "keys": [[0, [0, 0, 0]], [1, [2, 4, 0]]]},
          {"property": "scale", "keys": [[0, 1], [0.5, 3]]},
          {"path": "Stream", "property": "active", "keys": [[0, false], [0.5, true]]},
          {"path": "Stream", "property": "color", "keys": [[0, [1, 1, 1, 0]], [1, "#ff000080"]]},
          {"path": "Stream", "property": "sprite", "keys": [[0, "slime_1"], [0.25, "slime_2"], [0.75, "slime_3"]]},
          {"path": "Stream", "property": "fill", "interpolation": "step", "keys": [[0, 0], [0.5, 1]]}],
        "events": [{"time": 1, "op": "Mark", "arg": 3}]}})"));
    AnimationLibrary::define("TestWobble", nlohmann::json::parse(R"({"clip": {"length": 0.5, "loop": true,
        "curves": [{"property": "rotation.z", "keys": [[0, 0], [0.25, 10], [0.5, 0]]}]}})"));
    jug = &world->createObject("Jug");
    probe = jug->addComponent<AnimationEventProbe>();
    stream = &world->createObject("Stream");
    stream->transform().setParent(&jug->transform(), false);
    tint = stream->addComponent<TintProbe>();
  }

  GameObject* jug = nullptr;
  GameObject* stream = nullptr;
  AnimationEventProbe* probe = nullptr;
  TintProbe* tint = nullptr;
};

}  // namespace

TEST_F(ClipTest, CurvesMoveTurnShowAndTintTheObjectAndItsChildren) {
  auto* anim = jug->addComponent<LegacyAnimation>();
  anim->clip.clip = &AnimationLibrary::clip("TestPour");
  anim->play();
  frames(1, kDt);  // time zero
  EXPECT_FALSE(stream->activeSelf());
  EXPECT_EQ(tint->sprite, "slime_1");
  EXPECT_EQ(tint->color, (Color{1, 1, 1, 0}));
  // The first frame applied time zero, so two more reach 2/8 s. Position is then a quarter of the
  // way to (2, 4, 0), which is (0.5, 1, 0), and scale is halfway from 1 to 3, which is 2 on every
  // axis. The stepped fill holds its first key until 0.5 s.
  frames(2, kDt);  // 0.25 s
  EXPECT_EQ(jug->transform().localPosition(), (Vec3{0.5f, 1, 0}));
  EXPECT_EQ(jug->transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(tint->sprite, "slime_2");
  EXPECT_EQ(tint->fill, 0);
  frames(2, kDt);  // 0.5 s
  EXPECT_TRUE(stream->activeSelf());
  EXPECT_EQ(tint->fill, 1);
  EXPECT_EQ(jug->transform().localScale(), (Vec3{3, 3, 3}));
  frames(4, kDt);  // the end
  EXPECT_EQ(jug->transform().localPosition(), (Vec3{2, 4, 0}));
  EXPECT_NEAR(tint->color.g, 0, 1e-6);
  EXPECT_NEAR(tint->color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(tint->sprite, "slime_3");
  EXPECT_EQ(tint->spriteChanges, 3);  // sprites are set when the key changes, not every frame
  // The Mark event sits at time 1, the clip's very end, so it has to fire on the frame that
  // finishes the clip, and once only.
  EXPECT_EQ(probe->marks, 1);
  EXPECT_EQ(probe->lastMark, 3);
}

TEST_F(ClipTest, TheLegacyAnimationPlaysUntilItsClipEndsOrForeverWhenItLoops) {
  auto* anim = jug->addComponent<LegacyAnimation>();
  anim->clip.clip = &AnimationLibrary::clip("TestPour");
  anim->clips.push_back({&AnimationLibrary::clip("TestWobble")});
  EXPECT_FALSE(anim->isPlaying());
  ASSERT_TRUE(anim->play("TestPour"));
  // Eight frames reach just 7/8 s because the first one shows time zero. The ninth reaches the
  // full second and ends the clip.
  frames(8, kDt);
  EXPECT_TRUE(anim->isPlaying());
  frames(1, kDt);
  EXPECT_FALSE(anim->isPlaying());

  ASSERT_TRUE(anim->play("TestWobble"));
  // Twenty frames are 2.5 s, about five lengths of the half-second clip, so only looping can keep
  // it playing.
  frames(20, kDt);
  EXPECT_TRUE(anim->isPlaying("TestWobble"));
  EXPECT_FALSE(anim->isPlaying("TestPour"));
  anim->stop();
  EXPECT_FALSE(anim->isPlaying());

  // A name the component does not hold makes play() return false and log a message; it does not
  // throw.
  EXPECT_FALSE(anim->play("TestSplash"));
  EXPECT_TRUE(logged("no clip named \"TestSplash\""));
}

TEST_F(ClipTest, AClipNamedInASceneStartsByItselfAndAMissingChildIsOneWarning) {
  nlohmann::json objects = nlohmann::json::parse(R"([{"name": "Spoon", "components": [
      {"type": "LegacyAnimation", "clip": "TestPour"}]}])");
  auto made = SceneLoader::createDormant(*world, objects, "scene.json");
  world->bringToLife(made);
  // Nothing calls play() here: the clip is in place before the object comes to life. Four curves
  // name the absent Stream, yet one problem is logged, and the Jug-level curves still run.
  frames(3, kDt);
  EXPECT_TRUE(made[0]->getComponent<LegacyAnimation>()->isPlaying());
  EXPECT_EQ(made[0]->transform().localPosition(), (Vec3{0.5f, 1, 0}));
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_TRUE(logged("\"Spoon\" has no child \"Stream\""));
}

TEST_F(ClipTest, BadClipsNameWhatIsWrong) {
  struct Case {
    const char* clip;
    const char* complaint;
  };
  // Each definition breaks one rule. A bare number is refused for position although scale takes
  // one, and key times may not decrease, as from 1 to 0.5.
  const Case cases[] = {
      {R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}]})", "unknown property \"wobble\""},
      {R"({"curves": [{"property": "sprite", "keys": [[0, "cream_1"]]}]})", "no sprite named \"cream_1\""},
      {R"({"curves": [{"property": "position", "keys": [[0, 1]]}]})", "expected [x, y, z]"},
      {R"({"curves": [{"property": "scale", "keys": [[1, 1], [0.5, 2]]}]})", "not go back"},
      {R"({"curves": [{"property": "active", "keys": []}]})", "at least one key"},
      {R"({"length": 1, "events": [{"time": 2, "op": "Mark"}]})", "outside the clip's length"},
      {R"({"events": [{"time": 0.5}]})", "missing \"op\""},
  };
  for (const Case& c : cases) {
    try {
      AnimationLibrary::define("TestBrokenClip", nlohmann::json::parse(std::string("{\"clip\": ") + c.clip + "}"));
      ADD_FAILURE() << "accepted: " << c.clip;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.complaint), std::string::npos) << e.what();
    }
  }
}
