/*
 * Loads tweens from scene JSON, brings their objects to life and checks how they play by id,
 * chain, pause, restart and report completion. The fixture builds two objects: a controller whose
 * probe records the completion calls, and a glue object that carries the tweens under test. Tests
 * call start() first, which also runs one frame, and then step time in eighths of a second. The
 * load-failure test calls load() directly, because there creating the objects has to throw.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/EighthStep.h"
#include "../support/SteppedWorld.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/tween/TweenAnimation.h"

using namespace platform;

namespace {

// The receiver of the scene tweens' completions.
class TweenCompletionProbe : public Behaviour {
 public:
  int arrivals = 0;
  std::string lastName;
  // Scene data names its operations by these strings, so "op": "Arrived" in the JSON finds the
  // method only through this registration.
  static void describe(TypeBuilder<TweenCompletionProbe>& t) {
    t.op("Arrived", &TweenCompletionProbe::Arrived).op("Named", &TweenCompletionProbe::Named);
  }
  void Arrived() { ++arrivals; }
  void Named(const std::string& name) { lastName = name; }
};

REGISTER_TYPE(TweenCompletionProbe);

using testing_support::kDt;

// Only rotate1 lacks "autoplay": false, so it alone turns from the first frame. The order matters
// to the copy test, which reads move_1 at index 0 and move_cap at index 3.
const char* kGlueTweens = R"([
  {"id": "move_1", "kind": "localMove", "to": [0, 0, 0], "duration": 0.5, "ease": "OutBack", "autoplay": false,
   "onComplete": {"object": "@ctrl", "op": "Arrived"}, "then": ["scale_1"]},
  {"id": "scale_1", "kind": "scale", "to": 2, "duration": 0.25, "ease": "Linear", "autoplay": false},
  {"id": "rotate1", "kind": "rotateBy", "by": [0, 0, 30], "duration": 0.25, "loops": -1, "loopType": "yoyo"},
  {"id": "move_cap", "kind": "localMoveY", "to": 1, "duration": 1, "autoplay": false,
   "onComplete": {"object": "@ctrl", "op": "Named", "arg": "cap"}}])";

class TweenAnimationTest : public testing_support::SteppedWorldTest {
 protected:
  // Splices the given JSON array into a scene of two objects. The controller comes first, so a
  // fault in the tweens is reported under /objects/1. The objects come back dormant, in array
  // order, and do nothing until bringToLife.
  std::vector<GameObject*> load(const std::string& tweens) {
    nlohmann::json objects = nlohmann::json::parse(R"([
      {"name": "Controller", "id": "ctrl", "components": [{"type": "TweenCompletionProbe"}]},
      {"name": "glue", "transform": {"position": [0, -5, 0]},
       "components": [{"type": "TweenAnimation", "tweens": )" + tweens + "}]}]");
    return SceneLoader::createDormant(*world, objects, "scene_1.json");
  }
  void start() {
    auto made = load(kGlueTweens);
    world->bringToLife(made);
    controller = made[0]->getComponent<TweenCompletionProbe>();
    glue = made[1];
    tweens = glue->getComponent<TweenAnimation>();
    // Puts the autoplaying tween at its time zero, so the frames a test runs afterwards count in
    // full: two of them make the 0.25 s of one rotate1 pass.
    frames(1, kDt);
  }
  float turn() const { return glue->transform().localEulerAngles().z; }

  TweenCompletionProbe* controller = nullptr;
  GameObject* glue = nullptr;
  TweenAnimation* tweens = nullptr;
};

}  // namespace

TEST_F(TweenAnimationTest, AutoplayTweensStartAndTheOthersWaitToBePlayedById) {
  start();
  frames(2, kDt);
  EXPECT_NEAR(turn(), 30, 1e-3);  // rotate1 plays by itself
  EXPECT_EQ(glue->transform().localPosition(), (Vec3{0, -5, 0}));

  glue->sendMessage("PlayTween", std::string("move_1"));  // as a button or event would
  EXPECT_TRUE(tweens->isPlaying("move_1"));
  // Four frames are the 0.5 s of move_1. Its completion call and the start of scale_1 both happen
  // in that last frame, so scale_1 needs just two more for its 0.25 s.
  frames(4, kDt);
  EXPECT_EQ(glue->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(controller->arrivals, 1);
  EXPECT_TRUE(tweens->isPlaying("scale_1"));  // then: scale_1
  frames(2, kDt);
  EXPECT_EQ(glue->transform().localScale(), (Vec3{2, 2, 2}));

  tweens->play("move_1");  // ended: playing again changes nothing
  frames(5, kDt);
  EXPECT_EQ(controller->arrivals, 1);
}

TEST_F(TweenAnimationTest, RestartingByIdPlaysAgainFromTheStartValues) {
  start();
  tweens->play("move_1");
  frames(5, kDt);
  ASSERT_EQ(controller->arrivals, 1);
  EXPECT_TRUE(TweenAnimation::restart(*glue, "move_1"));
  // The start value is back at once, before another frame has run.
  EXPECT_EQ(glue->transform().localPosition(), (Vec3{0, -5, 0}));
  frames(2, kDt);
  EXPECT_NE(glue->transform().localPosition(), (Vec3{0, -5, 0}));
  // Two and two frames make the 0.5 s again, so the second arrival falls exactly here.
  frames(2, kDt);
  EXPECT_EQ(controller->arrivals, 2);
}

TEST_F(TweenAnimationTest, PausingTheObjectsTweensAndPlayingOneAgain) {
  start();
  tweens->play("move_cap");
  // Half of the 1 s that move_cap takes; the four paused frames further down must not count
  // towards the rest.
  frames(4, kDt);
  EXPECT_EQ(Tween::pauseAll(*glue), 2);  // move_cap and rotate1
  Vec3 where = glue->transform().localPosition();
  float angle = turn();
  frames(4, kDt);
  EXPECT_EQ(glue->transform().localPosition(), where);
  EXPECT_EQ(turn(), angle);

  tweens->play("move_cap");  // resumes it half way; rotate1 stays paused
  // Brings move_cap to 0.875 s, one frame short of its end, so the completion must not have run
  // yet.
  frames(3, kDt);
  EXPECT_EQ(controller->lastName, "");
  frames(1, kDt);
  EXPECT_FLOAT_EQ(glue->transform().localPosition().y, 1);
  EXPECT_EQ(controller->lastName, "cap");
  EXPECT_EQ(turn(), angle);
}

TEST_F(TweenAnimationTest, AnUnknownIdAtRunTimeIsAWarningAndNothingElse) {
  start();
  EXPECT_FALSE(tweens->play("move_9"));
  // The static form looks for the tweens on the object it is given, and the controller has none,
  // so it warns in different words from the unknown id above.
  EXPECT_FALSE(TweenAnimation::play(*world->find("Controller"), "move_1"));
  frames(4, kDt);
  EXPECT_EQ(glue->transform().localPosition(), (Vec3{0, -5, 0}));
  EXPECT_EQ(problems.size(), 2u);
  EXPECT_TRUE(logged("\"glue\" has no tween with that id"));
  EXPECT_TRUE(logged("\"Controller\" has no tweens to play"));
}

TEST_F(TweenAnimationTest, BadTweensInSceneDataFailTheLoadAndNameTheProblem) {
  struct Case {
    const char* tween;
    const char* complaint;
  };
  const Case cases[] = {
      {R"({"id": "a", "kind": "localMove", "to": [0, 1, 0], "ease": "OutBak"})", "unknown ease \"OutBak\""},
      {R"({"id": "a", "kind": "slide", "to": [0, 1, 0]})", "unknown tween kind \"slide\""},
      {R"({"id": "a", "kind": "localMove", "to": [0, 1, 0], "then": ["move_2"]})", "no tween with id \"move_2\""},
      {R"({"id": "a", "kind": "localMove", "to": [0, 1, 0], "onComplete": {"object": "@ctrl", "op": "Arrive"}})",
       "no behaviour of \"Controller\" has an operation \"Arrive\""},
      {R"({"id": "a", "kind": "localMove", "to": [0, 1, 0], "onComplete": {"object": "@ctrl", "op": "Named", "arg": 3}})",
       "takes a string argument"},
      {R"({"id": "a", "kind": "localMove", "to": [0, 1, 0], "onComplete": {"object": "@nobody", "op": "Arrived"}})",
       "no object with id \"nobody\""},
      {R"({"id": "a", "kind": "localMove"})", "needs \"to\""},
      {R"({"id": "a", "kind": "localJump", "to": [1, 0, 0]})", "needs \"jumpPower\""},
      {R"({"id": "a", "kind": "scaleX", "to": 1, "loops": 0})", "loops"},
      {R"({"id": "a", "kind": "scaleX", "to": 1, "loopType": "pingpong"})", "unknown value \"pingpong\""},
      {R"({"id": "a", "kind": "scaleX", "to": 1, "vibrato": 3})", "unknown key \"vibrato\""},
      {R"({"id": "a", "kind": "property", "property": "glow", "to": 1})", "no component provides a number property"},
  };
  // Each case has to fail while loading, with a message that gives both the complaint and the JSON
  // path of the tweens, so that an author can find the entry.
  for (const Case& c : cases) {
    try {
      load(std::string("[") + c.tween + "]");
      ADD_FAILURE() << "loaded: " << c.tween;
    } catch (const LoadError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.complaint), std::string::npos) << what;
      EXPECT_NE(what.find("scene_1.json: at /objects/1/components/0/tweens"), std::string::npos) << what;
    }
  }
}

TEST_F(TweenAnimationTest, ACopyOfTheObjectCarriesItsTweens) {
  start();
  nlohmann::json copy = SceneLoader::write(*glue);
  auto made = SceneLoader::createDormant(*world, copy, "copy");
  world->bringToLife(made);
  auto* copied = made[0]->getComponent<TweenAnimation>();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->tweens.size(), 4u);
  // The controller is not part of the written data, so the copy's completion has to point at the
  // original controller and not at a new one.
  EXPECT_EQ(copied->tweens[0].completionObject.get(), controller->gameObject().sharedSelf().get());
  EXPECT_EQ(copied->tweens[0].then, std::vector<std::string>{"scale_1"});
  // The argument must come back as a string, since Named takes one.
  EXPECT_EQ(copied->tweens[3].completionArg, Arg{std::string("cap")});
}
