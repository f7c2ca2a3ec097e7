/*
 * Checks how a scene changes a template while placing it: "params" fill the template's $
 * placeholders, and "set" writes single fields deep inside the instance. The fixture writes two
 * templates, one with a single root and one with several, and each test then loads a scene that
 * uses them through loadNow. The good cases look at the built objects, with the template's own
 * references, the scene's references and a second, unchanged instance side by side. The bad cases
 * expect an error that names the override, and an empty world.
 */
#include <gtest/gtest.h>

#include "../core/Recorder.h"
#include "../support/TestWorld.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

// A panel whose button sits two levels down and calls its own panel and a counter.
const char* kPanel = R"({"params": {"label": "plain"}, "name": "Panel", "id": "self",
  "components": [{"type": "Recorder", "tag": "$label"}],
  "children": [{"name": "Inner", "components": [{"type": "Recorder", "tag": "inner"}],
    "children": [{"name": "Deep", "components": [{"type": "Button", "onClick": [
      {"target": "@self", "op": "Hello"}, {"target": "@self", "op": "Count", "arg": 1}]}]}]}]})";

// Several roots placed side by side, as a scene's frame is.
const char* kFrame = R"({"objects": [{"name": "Cam"},
  {"name": "Canvas", "children": [{"name": "Home", "components": [{"type": "Button", "onClick": [{"target": null, "op": "Hello"}]}]}]}]})";

// Both templates are written in the constructor, so they are on disk before any test body loads a
// scene that names them.
class TemplateOverrides : public WorldTest {
 protected:
  TemplateOverrides() {
    assets.write("resources/OverridePanel.json", kPanel);
    assets.write("resources/OverrideFrame.json", kFrame);
  }
  // Follows a path relative to the panel and dereferences each step unchecked, so it may only be
  // given an instance of OverridePanel whose Inner, Deep and Button are in place.
  static const ui::Button& deepButton(const GameObject& panel) {
    return *panel.transform().find("Inner/Deep")->gameObject().getComponent<ui::Button>();
  }
};

// In "Inner/Deep/Button.onClick.1.target" the slashes lead from the instance's root to Deep and on
// to its Button, and the dots lead to the field, the second listener and its target. The value
// "@ctrl" names an id of the scene, while "@self" in the template still means the instance's own
// root.
TEST_F(TemplateOverrides, SetFieldsDeepInsideByPathAndFillParameters) {
  useScenes({{"S", R"({"objects": [
    {"name": "Ctrl", "id": "ctrl", "components": [{"type": "Recorder"}]},
    {"template": "OverridePanel", "name": "Changed", "params": {"label": "Stretch it!"},
     "set": {"Inner/Deep/Button.onClick.1.target": "@ctrl", "Inner/Deep/Button.onClick.1.arg": 5, "Inner/Recorder.tag": "renamed"}},
    {"template": "OverridePanel"}]})"}});
  std::string error;
  ASSERT_TRUE(SceneManager::loadNow(*world, "S", error)) << error;
  GameObject* ctrl = world->find("Ctrl");
  GameObject* changed = world->find("Changed");
  ASSERT_TRUE(ctrl && changed);
  const ui::Button& button = deepButton(*changed);
  // Stops the test here if the list has another length, since the lines below index it. Overriding
  // parts of one listener must neither add nor drop any.
  ASSERT_EQ(button.onClick.size(), 2u);
  EXPECT_EQ(button.onClick[0].target.get(), changed) << "the untouched listener still names the template's own root";
  EXPECT_EQ(button.onClick[0].op, "Hello");
  EXPECT_EQ(button.onClick[1].target.get(), ctrl);
  // Only target and arg of this listener are overridden, so its operation must still be the
  // template's.
  EXPECT_EQ(button.onClick[1].op, "Count");
  // std::get<int> throws if the argument holds another type, so this checks the kind as well as
  // the value.
  EXPECT_EQ(std::get<int>(button.onClick[1].arg), 5);
  EXPECT_EQ(changed->getComponent<Recorder>()->tag, "Stretch it!");
  EXPECT_EQ(changed->transform().find("Inner")->gameObject().getComponent<Recorder>()->tag, "renamed");

  // A second instance of the same template is untouched by the first one's overrides.
  GameObject* plain = world->find("Panel");
  // This instance gives no name and takes "Panel" from the template; the first was renamed
  // "Changed", so the lookup cannot hit the wrong one.
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getComponent<Recorder>()->tag, "plain");
  EXPECT_EQ(deepButton(*plain).onClick[1].target.get(), plain);
  EXPECT_EQ(std::get<int>(deepButton(*plain).onClick[1].arg), 1);
}

// Ctrl refers to "Canvas/Home", which only comes into being with the next entry of the list.
// References can therefore be resolved only once all objects of the scene exist.
TEST_F(TemplateOverrides, ATemplateOfSeveralObjectsPlacesThemAsRootsOfTheScene) {
  useScenes({{"S", R"({"objects": [
    {"name": "Ctrl", "id": "ctrl", "components": [{"type": "Recorder", "partner": "Canvas/Home"}]},
    {"template": "OverrideFrame", "set": {"Canvas/Home/Button.onClick.0.target": "@ctrl"}}]})"}});
  std::string error;
  ASSERT_TRUE(SceneManager::loadNow(*world, "S", error)) << error;
  GameObject* ctrl = world->find("Ctrl");
  GameObject* home = world->find("Home");
  ASSERT_TRUE(ctrl && home && world->find("Cam"));
  EXPECT_EQ(home->transform().parent()->parent(), nullptr) << "Canvas is a root, not under a wrapper";
  EXPECT_EQ(ctrl->getComponent<Recorder>()->partner.get(), home) << "the scene reaches the frame's objects by path";
  // The template leaves this target null, so the value can only have come from the override.
  EXPECT_EQ(home->getComponent<ui::Button>()->onClick[0].target.get(), ctrl);
}

// The instance text becomes the second object of the scene, after Ctrl, so its errors are placed
// under /objects/1/.
struct BadOverride {
  const char* name;
  const char* instance;
  const char* mustMention;
  friend void PrintTo(const BadOverride& b, std::ostream* os) { *os << b.name; }
};

class BadOverrides : public TemplateOverrides, public ::testing::WithParamInterface<BadOverride> {};

// No good scene is loaded first, so the world must end up empty. That includes Ctrl, which is
// valid itself and stands before the faulty entry.
TEST_P(BadOverrides, AreLoadErrorsNamingTheFileAndTheOverride) {
  useScenes({{"Bad", std::string(R"({"objects": [{"name": "Ctrl", "id": "ctrl", "components": [{"type": "Recorder"}]}, )") + GetParam().instance + "]}"}});
  std::string error;
  EXPECT_FALSE(SceneManager::loadNow(*world, "Bad", error));
  EXPECT_NE(error.find("Bad.json: at /objects/1/"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().mustMention), std::string::npos) << error;
  frames(1);
  EXPECT_TRUE(world->objects().empty()) << "nothing half-built is left behind";
}

// Each case has one fault and is otherwise valid, so the message can be tied to it. Inner exists
// but carries only a Recorder, hence "has no Button". Index 2 is one past the two listeners, 0 and
// 1, and shows that an override cannot append. "Inner/Recorder" stops at the component without
// naming a field. "@ctrl" is a known id, so in "group_root_unknown" only the misspelt path can
// fail. A template of several roots has no single object that a name could apply to.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOverrides,
    ::testing::Values(
        BadOverride{"unknown_object", R"({"template": "OverridePanel", "set": {"Inner/Nope/Button.onClick": []}})",
                    R"(set["Inner/Nope/Button.onClick"]: no object "Inner/Nope")"},
        BadOverride{"missing_component", R"({"template": "OverridePanel", "set": {"Inner/Button.onClick": []}})",
                    "has no Button"},
        BadOverride{"unknown_field", R"({"template": "OverridePanel", "set": {"Inner/Recorder.tga": "x"}})",
                    R"(unknown field "tga")"},
        BadOverride{"wrong_type", R"({"template": "OverridePanel", "set": {"Inner/Recorder.tag": 3}})",
                    R"(set["Inner/Recorder.tag"]: expected a string (object "Inner"))"},
        BadOverride{"wrong_type_deep", R"({"template": "OverridePanel", "set": {"Inner/Deep/Button.onClick.0.op": 3}})",
                    R"(set["Inner/Deep/Button.onClick.0.op"])"},
        BadOverride{"bad_reference", R"({"template": "OverridePanel", "set": {"Inner/Deep/Button.onClick.0.target": "@ghost"}})",
                    "ghost"},
        BadOverride{"index_past_the_end", R"({"template": "OverridePanel", "set": {"Inner/Deep/Button.onClick.2.op": "Hello"}})",
                    "it has 2"},
        BadOverride{"no_field_in_path", R"({"template": "OverridePanel", "set": {"Inner/Recorder": "x"}})",
                    "expected a path"},
        BadOverride{"unknown_param", R"({"template": "OverridePanel", "params": {"lable": "x"}})",
                    R"(params/lable: template "OverridePanel" has no parameter "lable")"},
        BadOverride{"group_root_unknown", R"({"template": "OverrideFrame", "set": {"Canvs/Home/Button.onClick.0.target": "@ctrl"}})",
                    R"(no object "Canvs/Home")"},
        BadOverride{"group_with_a_name", R"({"template": "OverrideFrame", "name": "X"})", "takes only"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
