#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "Recorder.h"
#include "platform/core/World.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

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
  r->setEnabled(false);
  frames(3);
  EXPECT_FALSE(r->started());
  EXPECT_EQ(r->updates, 0);
  r->setEnabled(true);
  frames(1);
  EXPECT_TRUE(r->started());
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
  world->bringToLife({&o});
  EXPECT_TRUE(journal().empty());
  o.setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"r:awake", "r:enable"}));
}

TEST_F(Lifecycle, DestroyAfterDelayWaitsForGameTime) {
  GameObject& o = world->createObject("Timed");
  Ref<GameObject> ref(&o);
  world->destroy(o, 0.5f);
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
  b.transform().setParent(&a.transform(), true);
  Vec3 p = b.transform().position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-5);
  b.transform().setParent(nullptr, true);
  b.transform().setParent(&a.transform(), false);
  EXPECT_NEAR(b.transform().localPosition().z, 3, 1e-4);
  EXPECT_NEAR(b.transform().position().x, 10 + 6, 1e-3);  // local z 3, scaled 2, turned 90 about y onto x
  Vec3 local = a.transform().inverseTransformPoint(a.transform().transformPoint({0.5f, 1, 2}));
  EXPECT_NEAR(local.z, 2, 1e-4);
  a.transform().hasChanged = false;
  b.transform().hasChanged = false;
  a.transform().translate({0, 1, 0}, Space::World);
  EXPECT_TRUE(b.transform().hasChanged);  // a parent's change is the child's too
}

}  // namespace
