// The prop station on a small fixture: each prop only counts on its target, spraying and rolling
// keep their progress across releases, the cookie is reported once, and a prop missing from the
// scene is reported when it loads and left out instead of holding the station.

#include <gtest/gtest.h>

#include "../support/LogCapture.h"
#include "KitchenWorld.h"
#include "kitchen/KitchenProps.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/input/Cursor.h"

using namespace platform;

namespace {

using Step = KitchenProps::Step;

// A station gets references for the requested props alone. The others stay empty, and the station
// passes over their steps, which lets a test reach a late step directly.
class KitchenPropsTest : public KitchenWorld {
 protected:
  // A station with the props of `steps` only; every prop waits at x = 5.
  KitchenProps& station(std::initializer_list<Step> steps) {
    GameObject& host = world().createObject("Props");
    host.setActive(false);  // wakes once its fields are set, as a loaded scene does
    auto& s = *host.addComponent<KitchenProps>();
    auto has = [&](Step step) { return std::find(steps.begin(), steps.end(), step) != steps.end(); };
    GameObject& drop = world().createObject("MoldDrop");
    GameObject& doughObject = world().createObject("Dough");
    // The dough hangs under MoldDrop, so it stays hidden until the mold has been let go over its
    // target and the drop is activated.
    doughObject.transform().setParent(&drop.transform());
    s.moldDrop = Ref<GameObject>(&drop);
    made["MoldDrop"] = &drop;
    s.dough = Ref<Animator>(doughObject.addComponent<Animator>());
    s.dough->setController(&AnimationLibrary::controller("KitchenDough"));
    GameObject& sprinkleObject = world().createObject("Sprinkles");
    sprinkles = sprinkleObject.addComponent<SpriteRenderer>();
    // Starting at alpha 0 makes the alpha a direct reading of how far the spraying has come, from
    // 0 to 1.
    sprinkles->color = {1, 1, 1, 0};
    s.sprinkles = Ref<SpriteRenderer>(sprinkles);
    // Half a second of spraying fills the dough, so 0.3 s over it should give an alpha of 0.3 /
    // 0.5 = 0.6.
    s.sprayTime = 0.5f;
    if (has(Step::Mold)) {
      s.mold = Ref<Drag>(&tool("Mold", {5, -1, 0}));
      GameObject& shadow = world().createObject("MShadow");
      s.moldShadow = Ref<SpriteRenderer>(shadow.addComponent<SpriteRenderer>());
    }
    if (has(Step::Spray)) s.spray = Ref<Drag>(&tool("Spray", {5, 1, 0}));
    if (has(Step::Roller)) s.roller = Ref<Drag>(&tool("Roller", {5, -1, 0}));
    if (has(Step::Cutter)) s.cutter = Ref<Drag>(&tool("Cutter", {5, -1, 0}));
    s.cutSpot = {0, -1.5f, 0};
    GameObject& cookieObject = world().createObject("Cookie");
    GameObject& cream = world().createObject("TrayCream");
    cream.transform().setParent(&cookieObject.transform());
    // The cream starts just short of full size, so the bag needs little time to fill the tray.
    cream.transform().setLocalScale({0.97f, 0.97f, 1});
    s.cookie = Ref<GameObject>(&cookieObject);
    made["Cookie"] = &cookieObject;
    s.trayCream = Ref<GameObject>(&cream);
    if (has(Step::PipingBag)) s.pipingBag = Ref<Drag>(&tool("PipingBag", {5, 0, 0}));
    s.reciverObject = Ref<GameObject>(&receiver->gameObject());
    s.MethodName = "Done";
    host.setActive(true);
    frame();
    s.Begin();
    seconds(1.5);  // the first prop grows in
    return s;
  }
  Drag& tool(const std::string& name, Vec3 at) {
    GameObject& o = item(name, at, {1, 1, 1});
    // Kept here because the station deactivates objects, and a lookup by name would then miss
    // them.
    made[name] = &o;
    auto* drag = o.addComponent<Drag>();
    drag->screenPoint = {0, 0, 10};
    return *drag;
  }
  // Inactive objects are not found by name: the fixture keeps its own.
  GameObject& prop(const std::string& name) { return *made.at(name); }
  // Press on a prop, hold it at `at` for `s` seconds, let go and wait for what follows.
  void holdAt(const std::string& name, Vec3 at, double s) {
    // The press goes to where the prop is now, so one that has returned to the table can be picked
    // up again. The wait at the end gives a prop time to get home, or the next one time to grow
    // in.
    pressAt(prop(name).transform().position());
    frame();
    moveTo(at);
    seconds(s);
    release();
    seconds(1.5);
  }

  std::map<std::string, GameObject*> made;
  KitchenProbe* receiver = &probe();
  SpriteRenderer* sprinkles = nullptr;
  testing_support::LogCapture log;  // the fixtures leave some props out on purpose
};

TEST_F(KitchenPropsTest, TheMoldAndTheCutterOnlyCountWhenLetGoOverTheirTargets) {
  KitchenProps& s = station({Step::Mold, Step::Cutter});
  EXPECT_FALSE(prop("MoldDrop").activeSelf()) << "the dough drops out of the mold";
  holdAt("Mold", {4, 2, 0}, 0.2);
  EXPECT_EQ(s.step(), Step::Mold) << "let go off the tray";
  EXPECT_TRUE(s.moldShadow->enabled()) << "back on the table with its shadow";
  EXPECT_FALSE(prop("MoldDrop").activeSelf());
  holdAt("Mold", {0, -2, 0}, 0.2);
  EXPECT_TRUE(prop("MoldDrop").activeSelf());
  EXPECT_EQ(s.step(), Step::Cutter) << "the props left out are skipped";
  // Let go at x = 3.5 the cutter is too far from the dough, while at x = 1 it counts. It then ends
  // at the x = 0 of cutSpot and not where the finger left it.
  holdAt("Cutter", {3.5f, 0, 0}, 0.2);
  EXPECT_EQ(s.step(), Step::Cutter);
  EXPECT_FALSE(prop("Cookie").activeSelf());
  holdAt("Cutter", {1, 0, 0}, 0.2);
  EXPECT_TRUE(prop("Cookie").activeSelf());
  EXPECT_NEAR(prop("Cutter").transform().position().x, 0, 1e-3f) << "it cuts at the dough's spot";
  // The piping bag was left out as well, so the station is finished straight after the cutter and
  // sends its one message.
  EXPECT_EQ(s.step(), Step::Done);
  EXPECT_EQ(receiver->got["Done"], 1);
}

TEST_F(KitchenPropsTest, SprayingAndRollingGrowOnlyOverTheDoughAndKeepTheirProgressAcrossReleases) {
  KitchenProps& s = station({Step::Spray, Step::Roller});
  holdAt("Spray", {5, 4, 0}, 0.5);
  EXPECT_FLOAT_EQ(sprinkles->color.a, 0) << "sprayed into the air";
  EXPECT_NEAR(prop("Spray").transform().eulerAngles().z, 0, 1e-3f) << "tipped while spraying, upright after";
  holdAt("Spray", {0, 0, 0}, 0.3);
  const float part = sprinkles->color.a;
  // The expected value is 0.3 / 0.5 = 0.6. One frame more or less shifts it by about 0.033, which
  // the tolerance covers.
  EXPECT_NEAR(part, 0.6f, 0.05f);
  EXPECT_EQ(s.step(), Step::Spray) << "not full yet";
  // The two holds add up to 0.6 s, past the 0.5 s needed. The alpha must stop at exactly 1 and the
  // station move on, which works only if the first hold was remembered.
  holdAt("Spray", {0, 0, 0}, 0.3);
  EXPECT_FLOAT_EQ(sprinkles->color.a, 1);
  EXPECT_EQ(s.step(), Step::Roller);

  holdAt("Roller", {5, 3, 0}, 0.5);
  EXPECT_NEAR(s.dough->currentState().normalizedTime, 0, 1e-6f) << "rolled beside the dough";
  holdAt("Roller", {0, -1, 0}, 1);
  const float rolled = s.dough->currentState().normalizedTime;
  EXPECT_TRUE(s.dough->currentState().isName("Dough"));
  // One second of rolling brings the dough halfway, so the whole roll takes about two seconds.
  EXPECT_NEAR(rolled, 0.5f, 0.05f);
  // Two seconds would be enough to finish the clip if it ran by itself, so an unchanged time shows
  // that it moves only with the pin.
  seconds(2);
  EXPECT_FLOAT_EQ(s.dough->currentState().normalizedTime, rolled) << "the dough waits for the pin";
  EXPECT_EQ(s.step(), Step::Roller);
  // Together with the first second this makes about 2.2 s of rolling, enough to pass the end.
  holdAt("Roller", {0, -1, 0}, 1.2);
  EXPECT_EQ(s.step(), Step::Done);
}

TEST_F(KitchenPropsTest, TheFullTrayEndsTheBagOnceAndGivesTheCursorBack) {
  KitchenProps& s = station({Step::PipingBag});
  pressAt(prop("PipingBag").transform().position());
  frame();
  moveTo({0, 0, 0});
  // Two frames are enough to hide the cursor but too few to fill the tray, so the step must not
  // have changed yet.
  frame(2);
  EXPECT_FALSE(Cursor::visible()) << "hidden while the bag is held";
  EXPECT_EQ(s.step(), Step::PipingBag);
  // The pointer is still down when the tray fills. The station has to finish and show the cursor
  // without waiting for a release.
  seconds(1);
  EXPECT_EQ(s.step(), Step::Done);
  EXPECT_GE(s.trayCream->transform().localScale().x, 1);
  EXPECT_TRUE(Cursor::visible()) << "the bag went while held";
  // Letting go after the bag has gone must not finish the step again: the message count stays at
  // 1.
  release();
  seconds(1);
  EXPECT_EQ(receiver->got["Done"], 1);
}

TEST_F(KitchenPropsTest, APropLeftOutOfTheSceneIsReportedOnceAtLoad) {
  // The cutter is the one prop missing from this list, so exactly one error is expected and it
  // must name that field.
  station({Step::Mold, Step::Spray, Step::Roller, Step::PipingBag});
  const auto errors = log.texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("KitchenProps on \"Props\": cutter"), std::string::npos) << errors[0];
  // The wait shows that the error is not logged again while the station runs.
  seconds(5);
  EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
}

}  // namespace
