/*
 * Checks that a type registered under a second name is still one type. A scene built from JSON
 * creates the component through its alias, and the lookups by alias, by own name and by C++ type
 * must then return the same object. The registry test relies on the static registrations below
 * having already run.
 */
#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

class AliasProbe : public Behaviour {
 public:
  int level = 0;
  static void describe(TypeBuilder<AliasProbe>& t) { t.field("level", &AliasProbe::level).op("Raise", &AliasProbe::Raise); }
  void Raise() { ++level; }
};
REGISTER_TYPE(AliasProbe);
REGISTER_TYPE_ALIAS(AliasProbe, "ProbeAlias");

using TypeAliases = WorldTest;

TEST_F(TypeAliases, AnAliasMakesTheOneTypeAndFindsItByEitherName) {
  // The button's click names A and "Raise", but nothing clicks it here, so level stays at the 3
  // read from the scene.
  useScenes({{"S", R"({"objects": [{"name": "A", "components": [{"type": "ProbeAlias", "level": 3}]},
    {"name": "B", "components": [{"type": "Button", "onClick": [{"target": "A", "op": "Raise"}]}]}]})"}});
  std::string error;
  ASSERT_TRUE(SceneManager::loadNow(*world, "S", error)) << error;
  frames(1);
  GameObject* a = world->find("A");
  ASSERT_NE(a, nullptr);
  AliasProbe* probe = a->getComponent<AliasProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->level, 3);
  // The object reports its own name even though the scene asked for the alias.
  EXPECT_EQ(probe->typeName(), "AliasProbe");
  EXPECT_EQ(a->getComponent("ProbeAlias"), probe);
  EXPECT_EQ(a->getComponent("AliasProbe"), probe);
  EXPECT_EQ(world->findBehaviourOfType("ProbeAlias"), probe);
  EXPECT_EQ(TypeRegistry::instance().find("ProbeAlias"), &probe->type());
}

TEST(TypeAliasRegistry, ANameCannotBeTakenTwiceNorNameAnUnregisteredType) {
  // The three refusals are an alias already taken, a name already held by a type, and a type that
  // was never registered.
  EXPECT_THROW(TypeRegistry::instance().addAlias("ProbeAlias", std::type_index(typeid(AliasProbe))), std::logic_error);
  EXPECT_THROW(TypeRegistry::instance().addAlias("AliasProbe", std::type_index(typeid(AliasProbe))), std::logic_error);
  EXPECT_THROW(TypeRegistry::instance().addAlias("Nobody", std::type_index(typeid(int))), std::logic_error);
  EXPECT_EQ(TypeRegistry::instance().find("Nobody"), nullptr);
}

}  // namespace
