// Data no scene editor would write, but a broken install or a hand edit can: each is refused at
// load with the file and the place, never a crash, a hang, a huge allocation or a silently
// changed value.

#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

// Builds a scene whose objects are nested depth deep, with a leaf inside the innermost one. Both
// strings grow in step, so the brackets balance at any depth: nestedChildren(1) gives {"objects":
// [{"name": "n", "children": [{"name": "leaf"}]}]}. The leaf adds a level of its own, so depth 63
// makes 64 levels.
std::string nestedChildren(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += R"({"name": "n", "children": [)";
    close += "]}";
  }
  return R"({"objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
}

// Puts the component text in unescaped as the sole component of the sole object, which is why the
// cases built with it expect their place to start with /objects/0/components/0.
std::string oneComponent(const std::string& component) {
  return R"({"objects": [{"name": "A", "components": [)" + component + "]}]}";
}

// One refused scene with the templates it needs. The error must contain both fileMentioned and
// mustMention; where the loader reports a JSON path, fileMentioned holds that path instead of a
// file name. PrintTo makes gtest show the case name rather than the raw bytes of the struct.
struct BadData {
  const char* name;
  std::string scene;
  std::vector<std::pair<std::string, std::string>> templates;  // resources/<name>.json
  const char* fileMentioned;
  const char* mustMention;
  friend void PrintTo(const BadData& b, std::ostream* os) { *os << b.name; }
};

class BadDataFiles : public WorldTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadDataFiles, AreRefusedWithTheFileAndPlace) {
  const BadData& c = GetParam();
  // The templates have to be on disk before "Bad" is loaded, since its objects name them.
  for (auto& [name, json] : c.templates) assets.write("resources/" + name + ".json", json);
  useScenes({{"Good", R"({"objects": [{"name": "Stay"}]})"}, {"Bad", c.scene}});
  std::string error;
  // A good scene goes in first, so the refused load has something to leave alone: the single
  // object counted at the end is "Stay".
  ASSERT_TRUE(SceneManager::loadNow(*world, "Good", error)) << error;
  EXPECT_FALSE(SceneManager::loadNow(*world, "Bad", error));
  EXPECT_NE(error.find(c.fileMentioned), std::string::npos) << error;
  EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
  // A frame runs before the count so that anything the failed load had put off until later would
  // show up in it.
  frames(1);
  EXPECT_EQ(world->objects().size(), 1u);  // nothing half-built is left behind
}

// Each value is picked to reach one particular check. 1e309 is past the largest double, about
// 1.8e308. 2147483647 still fits an int, so only the bound of 100000 can refuse it, while
// 1000000000000 must fail the int range first. 4294967296 is 2^32 and would become layer 0, a
// valid one, if it were cut to 32 bits before the check. "#+fffff" has the right length, but its
// sign stands where a hex digit belongs, which a lenient number parser would accept.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataFiles,
    ::testing::Values(
        BadData{"number_beyond_double", R"({"objects": [{"name": "A", "transform": {"position": [1e309, 0, 0]}}]})", {},
                "Bad.json:1:", "1e309"},
        BadData{"number_beyond_double_in_template", R"({"objects": [{"name": "A", "template": "HugeNumber"}]})",
                {{"HugeNumber", R"({"name": "H", "layer": -1e309})"}}, "HugeNumber.json:1:", "1e309"},
        BadData{"template_containing_itself", R"({"objects": [{"name": "A", "template": "Mirror"}]})",
                {{"Mirror", R"({"name": "M", "children": [{"name": "again", "template": "Mirror"}]})"}}, "Bad.json",
                "Mirror → Mirror"},
        BadData{"templates_containing_each_other", R"({"objects": [{"name": "A", "template": "Ping"}]})",
                {{"Ping", R"({"name": "P", "children": [{"name": "x", "template": "Pong"}]})"},
                 {"Pong", R"({"name": "Q", "template": "Ping"})"}},
                "Bad.json", "Ping → Pong → Ping"},
        BadData{"children_nested_too_deep", nestedChildren(10000), {}, "Bad.json", "at most 64 levels"},
        BadData{"max_particles_beyond_bound", oneComponent(R"({"type": "ParticleSystem", "maxParticles": 2147483647})"), {},
                "/objects/0/components/0/maxParticles", "at most 100000"},
        BadData{"max_particles_beyond_int", oneComponent(R"({"type": "ParticleSystem", "maxParticles": 1000000000000})"), {},
                "/objects/0/components/0/maxParticles", "-2147483648..2147483647"},
        BadData{"burst_beyond_bound", oneComponent(R"({"type": "ParticleSystem", "bursts": [{"time": 0, "count": 2000000000}]})"),
                {}, "/objects/0/components/0/bursts", "at most 100000"},
        BadData{"rope_beyond_bound", oneComponent(R"({"type": "Rope", "particleCount": 2000000000})"), {},
                "/objects/0/components/0/particleCount", "at most 1000"},
        BadData{"layer_beyond_int", R"({"objects": [{"name": "A", "layer": 4294967296}]})", {}, "/objects/0/layer", "0..31"},
        BadData{"enum_beyond_int", oneComponent(R"({"type": "ParticleSystem", "blend": 99999999999})"), {},
                "/objects/0/components/0/blend", "99999999999"},
        BadData{"colour_with_a_sign", oneComponent(R"({"type": "ParticleSystem", "startColor": "#+fffff"})"), {},
                "/objects/0/components/0/startColor", "#+fffff"}),
    [](const auto& info) { return std::string(info.param.name); });

// The other side of the "at most 64 levels" case: 63 nested objects plus the leaf are exactly 64
// levels. Finding the leaf shows that the innermost object was really built, not dropped without
// an error.
TEST_F(WorldTest, ChildrenAsDeepAsTheBoundStillLoad) {
  useScenes({{"Deep", nestedChildren(63)}});
  std::string error;
  EXPECT_TRUE(SceneManager::loadNow(*world, "Deep", error)) << error;
  EXPECT_NE(world->find("leaf"), nullptr);
}

}  // namespace
