/*
 * Drives a test world frame by frame and checks when behaviours wake, start, update and are
 * destroyed, along with messages, reparenting and scene loads. Recorders write their callbacks to
 * one shared journal as a tag and a moment, such as "r:awake", and many tests compare its entries
 * or just its tail. HookAction runs a given action from inside a chosen callback, which lets the
 * last test ask for a load or a clearing while the behaviour loops are running. Objects wake at
 * creation unless made dormant, while destruction waits for a frame to run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "../support/TestWorld.h"
#include "Recorder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

// Runs one action from the behaviour hook it is given, once.
class HookAction : public Behaviour {
 public:
  enum Hook { Start, FixedUpdate, Update, LateUpdate };
  Hook hook = Update;
  std::function<void()> action;
  static void describe(TypeBuilder<HookAction>&) {}
  void start() override { run(Start); }
  void fixedUpdate() override { run(FixedUpdate); }
  void update() override { run(Update); }
  void lateUpdate() override { run(LateUpdate); }

 private:
  void run(Hook h) {
    if (h != hook || !action) return;
    // The action is moved out and the member cleared before the call, so it cannot run a second
    // time even if it throws, and the local copy keeps it alive while it runs.
    auto a = std::move(action);
    action = nullptr;
    a();
  }
};
REGISTER_TYPE(HookAction);

// The journal outlives a single test, so it is emptied before each one; otherwise the exact
// comparisons would see earlier entries.
class Lifecycle : public WorldTest {
 protected:
  Lifecycle() { journal().clear(); }
  Recorder& add(GameObject& o, const std::string& tag) {
    auto* r = o.addComponent<Recorder>();
    // Awake and enable already ran with the default tag; the test names it for what follows.
    r->tag = tag;
    return *r;
  }
};

TEST_F(Lifecycle, MomentsComeInFrameOrderAndStartPrecedesTheFirstUpdate) {
  GameObject& o = world->createObject("A");
  Recorder* r = o.addComponent<Recorder>();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r:awake", "r:enable"}));  // at creation
  EXPECT_FALSE(r->started());
  frames(1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update", "r:late"}));
  world->destroy(o);
  EXPECT_EQ(journal().back(), "r:late");  // nothing until the end of the frame
  frames(1);
  EXPECT_EQ(journal().back(), "r:destroy");
  EXPECT_EQ(journal()[journal().size() - 2], "r:disable");
}

TEST_F(Lifecycle, DisabledBehaviourStartsOnlyWhenEnabled) {
  GameObject& o = world->createObject("A");
  Recorder* r = o.addComponent<Recorder>();
  // Awake and enable have already run by now, but no frame has, so start is still to come and
  // disabling holds it back.
  r->setEnabled(false);
  frames(3);
  EXPECT_FALSE(r->started());
  EXPECT_EQ(r->updates, 0);
  r->setEnabled(true);
  frames(1);
  EXPECT_TRUE(r->started());
  // Start and the first update fall in the same frame.
  EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, DeactivatingParentDisablesChildrenAndReactivatingEnablesThem) {
  GameObject& parent = world->createObject("Parent");
  GameObject& child = world->createObject("Child");
  child.transform().setParent(&parent.transform());
  Recorder& r = add(child, "c");
  frames(1);
  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched by its parent, which is why reactivating the parent is
  // enough to bring it back.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(r.isActiveAndEnabled());
  EXPECT_EQ(journal().back(), "c:disable");
  int before = r.updates;
  frames(5);
  EXPECT_EQ(r.updates, before);
  parent.setActive(true);
  EXPECT_EQ(journal().back(), "c:enable");
  frames(1);
  EXPECT_EQ(r.updates, before + 1);
  EXPECT_EQ(world->find("Child"), &child);
  parent.setActive(false);
  EXPECT_EQ(world->find("Child"), nullptr);  // lookups see active objects only
}

TEST_F(Lifecycle, ObjectCreatedInactiveWakesWhenFirstActivated) {
  GameObject& o = world->createObjectDormant("Later");
  o.setActive(false);
  o.addComponent<Recorder>();
  // Bringing the object to life passes over it because it is inactive, so awake is put off until
  // the first activation and not lost.
  world->bringToLife({&o});
  EXPECT_TRUE(journal().empty());
  o.setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"r:awake", "r:enable"}));
}

TEST_F(Lifecycle, DestroyAfterDelayWaitsForGameTime) {
  GameObject& o = world->createObject("Timed");
  // The Ref turns false once its target is gone, so the test can ask about the object without
  // touching it.
  Ref<GameObject> ref(&o);
  world->destroy(o, 0.5f);
  // The first frame runs at time 0, so 30 frames reach 29/60 = 0.483, and the next reaches 30/60 =
  // 0.5, when the delay is up.
  frames(30);  // t = 0.483
  EXPECT_TRUE(ref);
  frames(1);  // t = 0.5
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ComponentRemovalRunsItsCallbacksAtEndOfFrame) {
  GameObject& o = world->createObject("A");
  Recorder& r = add(o, "x");
  Ref<Recorder> ref(&r);
  world->destroy(r);
  EXPECT_TRUE(ref);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal().back(), "x:destroy");
}

TEST_F(Lifecycle, MessageReachesEveryBehaviourThatHasTheOperation) {
  GameObject& o = world->createObject("A");
  Recorder& a = add(o, "a");
  Recorder& b = add(o, "b");
  EXPECT_TRUE(o.sendMessage("Hello"));
  EXPECT_EQ(a.received, 1);
  EXPECT_EQ(b.received, 1);
  // The argument is passed on to both behaviours: each count goes from 1 to 1 + 3 = 4.
  EXPECT_TRUE(o.sendMessage("Count", 3));
  EXPECT_EQ(a.received, 4);
  EXPECT_FALSE(o.sendMessage("Nobody"));  // an error line, no crash
}

TEST_F(Lifecycle, TransformReparentingKeepsWorldPoseOrLocalValues) {
  GameObject& a = world->createObject("A");
  GameObject& b = world->createObject("B");
  a.transform().setPosition({10, 0, 0});
  a.transform().setLocalScale({2, 2, 2});
  a.transform().setLocalEulerAngles({0, 90, 0});
  b.transform().setPosition({1, 2, 3});
  // True keeps the world pose, so the local values take up the difference: under a parent scaled
  // by 2 the world scale is still 1.
  b.transform().setParent(&a.transform(), true);
  Vec3 p = b.transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-5);
  // Detaching with the world pose kept makes the local position (1, 2, 3) again, which the next
  // call carries over unchanged under the parent.
  b.transform().setParent(nullptr, true);
  b.transform().setParent(&a.transform(), false);
  EXPECT_NEAR(b.transform().localPosition().z, 3, 1e-4);
  EXPECT_NEAR(b.transform().position().x, 10 + 6, 1e-3);  // local z 3, scaled 2, turned 90 about y onto x
  Vec3 local = a.transform().inverseTransformPoint(a.transform().transformPoint({0.5f, 1, 2}));
  EXPECT_NEAR(local.z, 2, 1e-4);
  // Both flags are cleared first, so that only the parent's move below can set the child's.
  a.transform().hasChanged = false;
  b.transform().hasChanged = false;
  a.transform().translate({0, 1, 0}, Space::World);
  EXPECT_TRUE(b.transform().hasChanged);  // a parent's change is the child's too
}

}  // namespace

TEST_F(Lifecycle, SceneLoadAndClearingAreRefusedFromInsideTheBehaviourLoops) {
  useScenes({{"Next", R"({"objects": [{"name": "FromNext"}]})"}});
  struct Case {
    const char* name;
    HookAction::Hook hook;
    bool load;  // else clears the world
  };
  const Case cases[] = {{"load in start", HookAction::Start, true},
                        {"load in fixed update", HookAction::FixedUpdate, true},
                        {"load in update", HookAction::Update, true},
                        {"clear in late update", HookAction::LateUpdate, false},
                        {"clear in update", HookAction::Update, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = world->createObject("Caller");
    auto* h = o.addComponent<HookAction>();
    h->hook = c.hook;
    // The flag is copied into the action, while the world is reached through the fixture.
    h->action = [&, load = c.load] {
      std::string error;
      if (load)
        SceneManager::loadNow(*world, "Next", error);
      else
        world->destroyAllExceptKept();
    };
    // The refusal is thrown inside a callback and comes out through the frame call to the test.
    EXPECT_THROW(frames(3), std::logic_error);
    EXPECT_EQ(world->find("FromNext"), nullptr);
    EXPECT_EQ(world->find("Caller"), &o);  // nothing was torn down under the loop
    // Between frames both are allowed, and the world runs on.
    world->destroyAllExceptKept();
    // The clearing also removed this round's Caller, so the next round's lookup finds only its
    // own.
    EXPECT_NO_THROW(frames(1));
  }
  std::string error;
  // The same load that was refused above succeeds between frames, so the refusals came from where
  // it was called and not from the scene.
  EXPECT_TRUE(SceneManager::loadNow(*world, "Next", error)) << error;
  EXPECT_NE(world->find("FromNext"), nullptr);
}
