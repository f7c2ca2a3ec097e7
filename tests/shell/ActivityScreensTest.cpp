/*
 * Drives the activity screens with components built by hand in a small test world instead of the
 * game's real scenes. A test adds a screen, runs a frame so it can start, then calls the method a
 * button would call and ends any rewarded video itself with the outcome it wants. Results are read
 * back from Store, GameManager, the active scene's name and the slime's shared material.
 * Selections such as selectionVal, clrVal and ItemTypeSelection live outside the world, so a test
 * sets the ones it depends on before the screen starts.
 */
#include <gtest/gtest.h>

#include "../support/TestClips.h"
#include "../support/TestWorld.h"
#include "ads/AdsHandler.h"
#include "lab/scene_1.h"
#include "platform/ads/AdProvider.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runner/LaunchOptions.h"
#include "shell/CakeInstance.h"
#include "shell/GameManager.h"
#include "shell/SelectionScreen2.h"
#include "shell/SlimePalette.h"
#include "shell/SlimeScene.h"
#include "shell/SlimeSimulator.h"
#include "shell/selection_scene.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

class Activities : public WorldTest {
 protected:
  // The scenes the screens may open are registered empty, so a load shows up purely as a new
  // active scene name and brings no objects into the test.
  Activities() {
    const char* empty = R"({"objects": []})";
    useScenes({{"Here", empty}, {"SlimScene3", empty}, {"SlimScene4", empty}, {"SlimScene5", empty},
               {"SlimScene6", empty}, {"SlimScene7", empty}, {"SlimeSimulator", empty}, {"MainMenuSlim", empty}});
    LaunchOptions::current().ads = AdsMode::Never;
    AdProvider::initialize();
  }
  // A requested load takes effect during a frame, so one frame runs before the name is read.
  std::string sceneAfterFrame() {
    frames(1);
    return SceneManager::activeScene().name;
  }
  // The slime starts on palette material 0; tests expect other entries, so an untouched slime
  // can't pass for a recoloured one.
  GameObject& slime() {
    GameObject& s = world->createObject("Slime");
    s.addComponent<MeshRenderer>()->setSharedMaterial(SlimePalette::material(0));
    return s;
  }
  // Gives the raw pointer because the tests compare identity: the slime must hold the very palette
  // object, not one that looks alike.
  const Material* materialOf(GameObject& o) { return o.getComponent<MeshRenderer>()->sharedMaterial().get(); }
};

// Type 3 begins locked since its Store key is unset. A video watched to the end writes Slime3 = 1,
// selects the type, hides the icon at index 1 and opens SlimScene5 without a second tap.
TEST_F(Activities, RecipeTypeUnlockedByVideoOpensAtOnceAndItsIconStaysHidden) {
  auto* screen = world->createObject("Selection").addComponent<SelectionScreen2>();
  std::vector<GameObject*> icons;
  for (int i = 0; i < 6; ++i) icons.push_back(&world->createObject("Icon" + std::to_string(i)));
  for (auto* icon : icons) screen->AdsIcon.push_back(Ref<GameObject>(icon));
  frames(1);
  screen->ItemSelection(3);
  ASSERT_TRUE(AdProvider::overlay());
  AdProvider::endRewardedVideo(true);
  EXPECT_EQ(Store::getInt("Slime3"), 1);
  EXPECT_EQ(GameManager::Instance().ItemTypeSelection, 3);
  EXPECT_FALSE(icons[1]->activeSelf());
  EXPECT_EQ(sceneAfterFrame(), "SlimScene5");
}

// A video ended with false leaves Slime2 at 0 and SlimScene4 unopened, yet the press sound still
// comes. At 60 frames a second, 59 frames fall just short of the second and 62 are just past it.
TEST_F(Activities, LockedTypeTwoStartsTheVideoAndItsSoundASecondLaterWhateverTheOutcome) {
  auto* screen = world->createObject("Selection").addComponent<SelectionScreen2>();
  GameObject& press = world->createObject("Press");
  auto* sound = press.addComponent<AudioSource>();
  // With playOnAwake on, the clip would start by itself and time() would no longer show when the
  // screen played it.
  sound->playOnAwake = false;
  sound->clip = testing_support::clipOf("press", 2.0);
  frames(1);
  screen->ItemSelection(2);
  EXPECT_TRUE(AdProvider::overlay());
  AdProvider::endRewardedVideo(false);
  EXPECT_EQ(Store::getInt("Slime2"), 0);
  frames(59);
  EXPECT_DOUBLE_EQ(sound->time(), 0.0);
  frames(3);
  EXPECT_GT(sound->time(), 0.0);
  EXPECT_NE(SceneManager::activeScene().name, "SlimScene4");
}

// Type 9 has no scene, so the active name stays empty as it was at the start; type 6 then shows
// that the same call does load when the number is known.
TEST_F(Activities, NextClickOutsideTheTypesLoadsNothing) {
  auto* screen = world->createObject("Selection").addComponent<SelectionScreen2>();
  GameManager::Instance().ItemTypeSelection = 9;
  screen->NextClick();
  EXPECT_EQ(sceneAfterFrame(), "");
  GameManager::Instance().ItemTypeSelection = 6;
  screen->NextClick();
  EXPECT_EQ(sceneAfterFrame(), "SlimeSimulator");
  GameManager::Instance().ItemTypeSelection = 2;
}

TEST_F(Activities, LookUnlockedByVideoWaitsForTheNextTap) {
  // Both values are static and outlive a screen, so they are set here rather than taken as another
  // test left them.
  selection_scene::selectionVal = 8;
  scene_1::nameColor.clear();
  GameObject& s = slime();
  auto* scene = world->createObject("Play").addComponent<SlimeScene>();
  scene->SlimeObj = Ref<GameObject>(&s);
  // The list follows palette order, so look n is expected to wear material n - 1: look 4 gives
  // material 3 and look 3 gives material 2.
  for (int i = 0; i < 8; ++i) scene->SlimeList.push_back(SlimePalette::material(static_cast<size_t>(i)));
  frames(1);
  scene->SlimeSelect(4);
  AdProvider::endRewardedVideo(true);
  EXPECT_EQ(Store::getInt("SlimeValue4"), 1);
  EXPECT_EQ(materialOf(s), SlimePalette::material(0).get());  // not yet
  scene->SlimeSelect(4);
  EXPECT_EQ(materialOf(s), SlimePalette::material(3).get());
  scene->SlimeSelect(3);  // an open look goes on at once
  EXPECT_EQ(materialOf(s), SlimePalette::material(2).get());
}

// Covers two screens with their own colour source: SlimeScene reads the lab's clrVal, here 0 and
// so below the first colour, and SlimeSimulator reads ItemColorSelect, here 40 against a list of
// one. Both must fall back to entry 0 instead of indexing outside the list.
TEST_F(Activities, ColourNumbersOutsideTheListUseTheFirstMaterial) {
  selection_scene::selectionVal = 3;  // opened from the lab
  scene_1::clrVal = 0;                // no colour chosen yet
  GameObject& s = slime();
  auto* scene = world->createObject("Play").addComponent<SlimeScene>();
  scene->SlimeObj = Ref<GameObject>(&s);
  scene->SlimeList2 = {SlimePalette::material(5), SlimePalette::material(6)};
  frames(1);
  EXPECT_EQ(materialOf(s), SlimePalette::material(5).get());

  GameManager::Instance().ItemColorSelect = 40;
  AdsHandler::Instance();  // the facade has long been running when a play scene opens
  frames(1);
  GameObject& s2 = slime();
  auto* sim = world->createObject("Sim").addComponent<SlimeSimulator>();
  sim->slimeSurface = Ref<GameObject>(&s2);
  sim->sprites = {SlimePalette::material(7)};
  frames(1);
  EXPECT_EQ(materialOf(s2), SlimePalette::material(7).get());
  EXPECT_FALSE(AdProvider::banner().visible);
  GameManager::Instance().ItemColorSelect = 2;
}

TEST_F(Activities, HotBallDropsFromAboveWhereTheTapHitsAndNowhereElse) {
  GameObject& cam = world->createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 5, -10});
  auto* c = cam.addComponent<Camera>();
  GameObject& table = world->createObject("Table");
  table.addComponent<BoxCollider>()->setSize({4, 1, 4});
  // The prefab has a name and no components, so nothing moves the ball and its height can be
  // checked at exactly 20 after the tap.
  assets.write("resources/Ball.json", R"({"name": "Ball"})");
  auto* cake = world->createObject("Cake").addComponent<CakeInstance>();
  cake->FireBall.name = "Ball";
  frames(1);
  // The table's box is 1 high around the origin, so y = 0.5 is its top face. Projecting that point
  // gives the pixel whose ray meets the table at x = 1.
  Vec3 onTable = c->worldToScreenPoint({1, 0.5f, 0});
  Input::setPointer(onTable.xy());
  Input::setPointerButton(0, true);
  frames(1);
  Input::setPointerButton(0, false);
  frames(1);
  GameObject* ball = world->find("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_NEAR(ball->transform().position().y, 20, 1e-4);
  EXPECT_NEAR(ball->transform().position().x, 1, 0.05);
  // Removed so that the last search can find nothing but a ball made by the second tap.
  world->destroy(*ball);
  Input::setPointer({5, 5});  // the sky
  Input::setPointerButton(0, true);
  frames(1);
  Input::setPointerButton(0, false);
  frames(1);
  EXPECT_EQ(world->find("Ball"), nullptr);
}

}  // namespace
