/*
 * Drives the activity controllers as scene data would, by operation name, and checks where they
 * lead, what they play and which colour they give the slime. The controllers read their situation
 * from values shared across scenes, such as selectionVal, clrVal and ItemColorSelect, so each case
 * sets these before the frame in which its controller starts. Scene changes and start-up work take
 * effect only as frames run, which is why every step is followed by one. Sounds and warnings are
 * counted by captures opened just before the step under test. The last test checks that
 * Session::reset puts all these shared values back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../support/LogCapture.h"
#include "../support/TestClips.h"
#include "../support/TestWorld.h"
#include "../support/TraceCapture.h"
#include "audio/SoundManager.h"
#include "lab/scene_1.h"
#include "platform/ads/AdProvider.h"
#include "platform/core/TypeRegistry.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/runner/LaunchOptions.h"
#include "shell/CakeInstance.h"
#include "shell/ColorMaterialList.h"
#include "shell/GameManager.h"
#include "shell/Session.h"
#include "shell/SimpleActivity.h"
#include "shell/SlimePalette.h"
#include "shell/home_script.h"
#include "shell/selection_scene.h"
#include "slime_body/MagnaticSlime.h"
#include "slime_body/PoniController.h"
#include "slime_body/StretchController.h"

using namespace platform;
using testing_support::clipOf;
using testing_support::LogCapture;
using testing_support::TraceCapture;
using testing_support::WorldTest;

namespace {

using testing_support::kEmptyScene;

class ActivityControllerTest : public WorldTest {
 protected:
  ActivityControllerTest() {
    LaunchOptions::current().ads = AdsMode::Never;
    AdProvider::initialize();
    // Every scene the cases can lead to must be listed here under the exact name the controllers
    // use. They are empty because only the active scene's name is compared.
    useScenes({{"Here", kEmptyScene}, {"MainMenuSlim", kEmptyScene}, {"seletion", kEmptyScene}, {"scene_1", kEmptyScene},
               {"SlimeSelection", kEmptyScene}});
    GameObject& sounds = world->createObject("SoundManager");
    // Each case loads scenes again, and without this flag the first load would remove the sound
    // manager and leave nothing to play the expected clips.
    sounds.setKeepAcrossLoads(true);
    auto* manager = sounds.addComponent<SoundManager>();
    manager->sounds = {clipOf("SlimePunch", 0.25)};
    manager->music = {clipOf("Bg", 0.5)};
    SceneManager::loadScene("Here");
    frames(2);
  }
  // Calls an operation by the name a button's onClick gives, as scene data does.
  static void press(Component& controller, const std::string& op) {
    // typeid on a reference gives the type of the actual object, so the operation is looked up in
    // SimpleActivity or CakeInstance, not in Component. A failed ASSERT returns only from press;
    // the calling test goes on to its own checks.
    const TypeInfo* type = TypeRegistry::instance().find(std::type_index(typeid(controller)));
    ASSERT_NE(type, nullptr);
    const OpInfo* info = type->op(op);
    ASSERT_NE(info, nullptr) << type->name << " has no operation " << op;
    info->call(controller, Arg{});
  }
  // The slime starts with material 0, which no case expects, so a controller that leaves it alone
  // is noticed.
  GameObject& slime() {
    GameObject& s = world->createObject("Slime");
    s.addComponent<MeshRenderer>()->setSharedMaterial(SlimePalette::material(0));
    return s;
  }
  // Returns the bare pointer, so the tests compare which material it is, not whether two look
  // alike.
  static const Material* materialOf(GameObject& o) { return o.getComponent<MeshRenderer>()->sharedMaterial().get(); }
};

TEST_F(ActivityControllerTest, HomeBackAndRestartLeadWhereEachControllerMeansThem) {
  using Make = std::function<Component*(GameObject&)>;
  const Make simple = [](GameObject& o) { return o.addComponent<SimpleActivity>(); };
  const Make simpleBackToRecipes = [](GameObject& o) {
    auto* c = o.addComponent<SimpleActivity>();
    c->backScene = "SlimeSelection";
    return c;
  };
  const Make cake = [](GameObject& o) { return o.addComponent<CakeInstance>(); };
  const Make stretch = [](GameObject& o) { return o.addComponent<StretchController>(); };
  const Make poni = [](GameObject& o) { return o.addComponent<PoniController>(); };
  struct Case {
    const char* what;
    Make make;
    const char* op;
    // 8 stands for a lab opened from the selection and sends SimpleActivity's Back there; with 3
    // it goes to "scene_1". The stretch case uses 8 to show that its "back" ignores the value.
    int selectionVal;
    const char* scene;
    bool click;        // "SlimePunch"
    bool music;        // "Bg" started again
    int activeBtns;    // after the action (0: untouched)
  } cases[] = {
      {"activity Home", simple, "Home", 3, "MainMenuSlim", true, true, 0},
      {"activity Back to its scene", simpleBackToRecipes, "Back", 3, "SlimeSelection", true, false, 0},
      {"activity Back, lab opened from the selection", simple, "Back", 8, "seletion", false, false, 0},
      {"activity Back to the lab", simple, "Back", 3, "scene_1", false, false, 1},
      {"activity Restart", simple, "Restart", 3, "Here", false, false, 0},
      {"hot ball Home", cake, "Home", 3, "MainMenuSlim", true, true, 0},
      {"hot ball Back", cake, "Back", 3, "MainMenuSlim", true, false, 0},
      {"hot ball BackSelection", cake, "BackSelection", 3, "seletion", true, false, 0},
      {"stretch Home", stretch, "Home", 3, "seletion", false, true, 0},
      {"stretch back, even when opened from the selection", stretch, "back", 8, "scene_1", false, false, 1},
      {"ponytail GameReset", poni, "GameReset", 3, "Here", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset has to come before selectionVal is set, as it would put that back to 0. It also
    // clears the activeBtns left at 1 by an earlier case.
    Session::reset();
    selection_scene::selectionVal = c.selectionVal;
    // Every case starts from "Here", which also drops the previous case's controller.
    SceneManager::loadScene("Here");
    frames(1);
    Component* controller = c.make(world->createObject("Controller"));
    // Lets the controller start before the capture opens, so that only sounds caused by the
    // operation are counted.
    frames(1);
    TraceCapture trace;
    press(*controller, c.op);
    // The operation only requests the scene; the switch happens at the end of this frame.
    frames(1);
    EXPECT_EQ(SceneManager::activeScene().name, c.scene);
    EXPECT_EQ(trace.count("sfx", "play"), c.click ? 1u : 0u);
    if (c.click) {
      EXPECT_EQ(trace.of("sfx", "play").at(0)["clip"], "SlimePunch");
    }
    EXPECT_EQ(trace.count("music", "play"), c.music ? 1u : 0u);
    EXPECT_EQ(home_script::activeBtns, c.activeBtns);
  }
}

// These colours count from 1: colour 2 takes index 1, which is material(6), while 0, -3 and 40
// fall outside the two entries and take index 0 with a warning. In every row the source not in use
// holds a value that would give another result, so reading the wrong one fails the test.
TEST_F(ActivityControllerTest, AColourOutsideItsListTakesTheFirstWithOneWarning) {
  struct Case {
    const char* what;
    SimpleActivity::ColourFrom from;
    int recipeColour;  // GameManager.ItemColorSelect
    int labColour;     // scene_1.clrVal
    int expected;      // index into {SlimePalette::material(5), SlimePalette::material(6)}
    bool warned;
  } cases[] = {
      {"recipe colour 2", SimpleActivity::ColourFrom::Recipe, 2, 0, 1, false},
      {"recipe colour past the end", SimpleActivity::ColourFrom::Recipe, 40, 1, 0, true},
      {"lab colour 1", SimpleActivity::ColourFrom::Lab, 40, 1, 0, false},
      {"lab colour 0, none chosen yet", SimpleActivity::ColourFrom::Lab, 2, 0, 0, true},
      {"lab colour below zero", SimpleActivity::ColourFrom::Lab, 2, -3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameManager::Instance().ItemColorSelect = c.recipeColour;
    scene_1::clrVal = c.labColour;
    GameObject& s = slime();
    auto* activity = world->createObject("Activity").addComponent<SimpleActivity>();
    activity->slime = Ref<GameObject>(&s);
    activity->colourFrom = c.from;
    activity->colours = {SlimePalette::material(5), SlimePalette::material(6)};
    // Objects of earlier rows stay in the world, so the exact count also demands that a controller
    // picks its colour once and does not warn again in later frames.
    LogCapture log;
    frames(1);
    EXPECT_EQ(materialOf(s), SlimePalette::material(static_cast<size_t>(5 + c.expected)).get());
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), c.warned ? 1u : 0u);
  }

  // The magnetic palette counts from 0: colour 0 is its first, and past its end is the first too.
  for (int clrVal : {0, 1, 3}) {
    SCOPED_TRACE(clrVal);
    scene_1::nameColor = "Magnatic";
    scene_1::clrVal = clrVal;
    GameObject& s = slime();
    GameObject& controller = world->createObject("Magnets");
    auto* palette = controller.addComponent<ColorMaterialList>();
    palette->MagnaticSlimeColor = {SlimePalette::material(7), SlimePalette::material(8), SlimePalette::material(9)};
    // The palette sits on the same object as MagnaticSlime and is filled before the frame in which
    // the component starts and picks from it.
    controller.addComponent<MagnaticSlime>()->slimeparts = {Ref<GameObject>(&s)};
    LogCapture log;
    frames(1);
    // With three entries, 0 gives material(7) and 1 gives material(8); 3 is one past the last
    // index and falls back to material(7) with one warning.
    EXPECT_EQ(materialOf(s), SlimePalette::material(static_cast<size_t>(clrVal < 3 ? 7 + clrVal : 7)).get());
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), clrVal < 3 ? 0u : 1u);
  }
}

// Each value is first set to something other than its default, so a field the reset forgot would
// show.
TEST_F(ActivityControllerTest, ResettingTheSessionStartsEveryCrossSceneValueAfresh) {
  GameManager& manager = GameManager::Instance();
  selection_scene::selectionVal = 8;
  home_script::activeBtns = 10;
  scene_1::nameColor = "Magnatic";
  scene_1::clrVal = 4;
  manager.ItemColorSelect = 5;
  manager.ItemTypeSelection = 6;
  // The names the scenes use and the record are one and the same.
  EXPECT_EQ(Session::current().selectionVal, 8);
  EXPECT_EQ(Session::current().activeBtns, 10);
  EXPECT_EQ(Session::current().nameColor, "Magnatic");
  EXPECT_EQ(Session::current().clrVal, 4);

  // The reset also reaches the GameManager values, and it changes them in place: the reference
  // taken at the top stays valid and must still be the shared instance. Their fresh value is 2,
  // not 0 as for the other numbers.
  Session::reset();
  EXPECT_EQ(selection_scene::selectionVal, 0);
  EXPECT_EQ(home_script::activeBtns, 0);
  EXPECT_EQ(scene_1::nameColor, "");
  EXPECT_EQ(scene_1::clrVal, 0);
  EXPECT_EQ(&GameManager::Instance(), &manager) << "the shared instance stays the one instance";
  EXPECT_EQ(manager.ItemColorSelect, 2);
  EXPECT_EQ(manager.ItemTypeSelection, 2);
}

}  // namespace
