/*
 * Loads small scenes written as JSON and checks what the world holds afterwards. A load asked for
 * through loadScene waits for the end of the frame, while loadNow answers at once with a result
 * and an error text, so the tests of the first kind step frames before they look. Recorder
 * components report their life cycle to a shared journal and keep a static instance, and both have
 * to be cleared before each test. The remaining tests check that template copies refer to their
 * own parts and that a refused scene leaves the current one in place.
 */
#include <gtest/gtest.h>

#include "../core/Recorder.h"
#include "../support/TestWorld.h"
#include "platform/core/World.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

// Requests a scene load from an operation and keeps working in the same call.
class Loader : public Behaviour {
 public:
  std::string target;
  bool finishedHandler = false;
  // Scene data can set only what is described here: "target" as a field of the component, and "Go"
  // as an operation callable by name.
  static void describe(TypeBuilder<Loader>& t) { t.field("target", &Loader::target).op("Go", &Loader::Go); }
  // loadScene only records the request. Had it switched scenes on the spot, the lookup would run
  // against "Second", which has no Marker, and finishedHandler would stay false.
  void Go() {
    SceneManager::loadScene(target);
    finishedHandler = World::current().find("Marker") != nullptr;  // the old scene is still here
  }
};
// Makes the name "Loader" known, so that kFirst can use it as a component type.
REGISTER_TYPE(Loader);

// Marker exists only here and Other only in kSecond, so looking up either tells which scene is
// loaded. Keeper is in both, with the tags "keeper" and "copy" to tell the survivor from the
// newcomer.
const char* kFirst = R"({"objects": [
  {"name": "Marker", "components": [{"type": "Loader", "target": "Second"}]},
  {"name": "Keeper", "components": [{"type": "Recorder", "tag": "keeper", "singleton": true}]}
]})";
const char* kSecond = R"({"objects": [
  {"name": "Other"},
  {"name": "Keeper", "components": [{"type": "Recorder", "tag": "copy", "singleton": true}]}
]})";

// The journal and Recorder::instance outlive a single test. gtest builds a new fixture for each
// one, so clearing them here keeps an earlier test's entries and its dangling instance out of the
// next.
class Scenes : public WorldTest {
 protected:
  Scenes() {
    journal().clear();
    Recorder::instance = nullptr;
  }
};

TEST_F(Scenes, LoadRequestedInAHandlerTakesEffectAfterTheFrame) {
  useScenes({{"First", kFirst}, {"Second", kSecond}});
  SceneManager::loadScene("First");
  frames(1);
  ASSERT_EQ(SceneManager::activeScene().name, "First");
  auto* loader = world->find("Marker")->getComponent<Loader>();
  loader->Go();
  // Read before the next frame, because the switch at its end removes Marker and the Loader with
  // it.
  EXPECT_TRUE(loader->finishedHandler);
  frames(1);  // the rest of this frame still runs in First
  EXPECT_EQ(SceneManager::activeScene().name, "Second");
  // The build index is the scene's position in the list given to useScenes, counted from 0, so
  // "Second" is 1.
  EXPECT_EQ(SceneManager::activeScene().buildIndex, 1);
  EXPECT_EQ(world->find("Marker"), nullptr);
  EXPECT_NE(world->find("Other"), nullptr);
}

TEST_F(Scenes, KeptObjectSurvivesAndASecondCopyRemovesItselfOnWake) {
  useScenes({{"First", kFirst}, {"Second", kSecond}});
  SceneManager::loadScene("First");
  frames(1);
  Recorder* keeper = Recorder::instance;
  ASSERT_NE(keeper, nullptr);
  SceneManager::loadScene("Second");
  // The first frame ends with the switch to "Second"; the second gives the copy time to wake, find
  // the instance taken and be removed.
  frames(2);
  EXPECT_EQ(Recorder::instance, keeper);
  std::vector<GameObject*> keepers;
  // Walks all objects because find returns a single match and would hide a second Keeper.
  for (auto& o : world->objects())
    if (o->name() == "Keeper") keepers.push_back(o.get());
  ASSERT_EQ(keepers.size(), 1u);
  EXPECT_EQ(keepers[0]->getComponent<Recorder>()->tag, "keeper");
  // The two journal checks together fix the moment of removal: the copy was destroyed, yet never
  // reached its start.
  EXPECT_NE(std::find(journal().begin(), journal().end(), "copy:destroy"), journal().end());
  EXPECT_EQ(std::find(journal().begin(), journal().end(), "copy:start"), journal().end());
}

// An "@id" reference has to resolve inside the copy being made. With two copies of "Pair" alive, a
// lookup across the whole world could give b the Inner that belongs to a.
TEST_F(Scenes, TemplateCopiesReferToTheirOwnParts) {
  assets.write("resources/Pair.json", R"({"name": "Pair",
    "components": [{"type": "Recorder", "partner": "@inner"}],
    "children": [{"name": "Inner", "id": "inner"}]})");
  // No scene list is set up in this test, so it points Assets at the written files itself, before
  // the first instantiate needs them.
  Assets::setRoot(assets.path().string());
  GameObject* a = Resources::instantiate("Pair", Placement::at({1, 0, 0}));
  GameObject* b = Resources::instantiate("Pair", Placement::at({2, 0, 0}));
  ASSERT_TRUE(a && b);
  GameObject* pa = a->getComponent<Recorder>()->partner.get();
  GameObject* pb = b->getComponent<Recorder>()->partner.get();
  EXPECT_EQ(pa, &a->transform().child(0)->gameObject());
  EXPECT_EQ(pb, &b->transform().child(0)->gameObject());
  EXPECT_EQ(b->transform().position().x, 2);

  // Cloning starts from a live object whose partner is already a pointer. That pointer must be
  // moved over to the clone's own child; copied as it is, it would still lead to the child of a.
  GameObject* c = Resources::clone(*a);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->getComponent<Recorder>()->partner.get(), &c->transform().child(0)->gameObject());
  EXPECT_EQ(c->name(), "Pair(Clone)");
}

struct BadFile {
  const char* name;
  const char* json;
  const char* mustMention;
  friend void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }
};

class BadScenes : public WorldTest, public ::testing::WithParamInterface<BadFile> {};

// The refused load must leave three things as they were: the object "Stay", the active scene's
// name and the number of objects.
TEST_P(BadScenes, AreRefusedWithTheFileAndPlaceAndTheCurrentSceneStays) {
  useScenes({{"Good", R"({"objects": [{"name": "Stay"}]})"}, {"Bad", GetParam().json}});
  std::string error;
  ASSERT_TRUE(SceneManager::loadNow(*world, "Good", error)) << error;
  EXPECT_FALSE(SceneManager::loadNow(*world, "Bad", error));
  EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().mustMention), std::string::npos) << error;
  frames(1);
  EXPECT_NE(world->find("Stay"), nullptr);
  EXPECT_EQ(SceneManager::activeScene().name, "Good");
  EXPECT_EQ(world->objects().size(), 1u);  // nothing half-built is left behind
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScenes,
    ::testing::Values(BadFile{"syntax", "{\"objects\": [\n  {\"name\": \"A\",, }]}", ":2:"},
                      BadFile{"unknown_field", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "tga": 1}]}]})",
                              "/objects/0/components/0/tga"},
                      BadFile{"unknown_type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "Nope"},
                      BadFile{"wrong_type", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "tag": 3}]}]})",
                              "/objects/0/components/0/tag"},
                      BadFile{"bad_reference",
                              R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "partner": "@ghost"}]}]})",
                              "ghost"},
                      BadFile{"missing_template", R"({"objects": [{"name": "A", "template": "NoSuchThing"}]})", "NoSuchThing"},
                      BadFile{"no_name", R"({"objects": [{"components": []}]})", "/objects/0/name"},
                      BadFile{"click_unknown_operation",
                              R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]},
                                  {"name": "B", "components": [{"type": "Button", "onClick": [{"target": "A", "op": "Helo"}]}]}]})",
                              "/objects/1/components/0/onClick: item 0: object \"A\" has no behaviour with an operation Helo"},
                      BadFile{"click_wrong_argument",
                              R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]},
                                  {"name": "B", "components": [{"type": "Button", "onClick": [
                                    {"target": "A", "op": "Hello"}, {"target": "A", "op": "Count", "arg": "three"}]}]}]})",
                              "operation Count of object \"A\" takes an argument of kind int, not string"},
                      BadFile{"click_on_a_plain_object",
                              R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider"}]},
                                  {"name": "B", "components": [{"type": "Button", "onClick": [{"target": "A", "op": "Hello"}]}]}]})",
                              "has no behaviour with an operation Hello"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
