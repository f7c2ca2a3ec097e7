/*
 * Drives the selection screen, its locks and the title, home and delayed-load buttons in a test
 * world whose scenes are all empty, so a test sees where a button leads by the active scene's
 * name. The fixture builds the screen with two locks; a test then calls a button's method, ends
 * the rewarded video itself where one is shown, and runs frames for the scene change to happen.
 * Progress passes through shared state: the Store's unlock flags and the static selectionVal,
 * nameColor and activeBtns. A scene change removes the screen, so it must be made again before
 * further use.
 */
#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "lab/scene_1.h"
#include "platform/ads/AdProvider.h"
#include "platform/runner/LaunchOptions.h"
#include "shell/NextSceneLoad.h"
#include "shell/SlimeStartScreen1.h"
#include "shell/home_script.h"
#include "shell/selection_scene.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

using testing_support::kEmptyScene;

class Selection : public WorldTest {
 protected:
  Selection() {
    useScenes({{"Start", kEmptyScene}, {"seletion", kEmptyScene}, {"scene_1", kEmptyScene}, {"MainMenuSlim", kEmptyScene},
               {"SlimeColoring", kEmptyScene}, {"SlimeSimulate", kEmptyScene}, {"HOT BALL", kEmptyScene}, {"SlimScene1", kEmptyScene}});
    LaunchOptions::current().ads = AdsMode::Never;  // the test ends each video itself
    AdProvider::initialize();
    // Both statics start with values no test expects, so a reset or an assignment that did not
    // happen would show. They are set before makeScreen(), whose first frame already resets
    // selectionVal.
    selection_scene::selectionVal = 5;
    scene_1::nameColor = "x";
    makeScreen();
  }
  // The screen lives in the loaded scene's place: a scene change removes it.
  void makeScreen() {
    GameObject& o = world->createObject("selection_scripts");
    lockPaint = &world->createObject("LockPaint");
    lockLab = &world->createObject("LockLab");
    screen = o.addComponent<selection_scene>();
    // The order matters: paint first, lab second. The locks are in place before the first frame
    // runs.
    screen->locks = {Ref<GameObject>(lockPaint), Ref<GameObject>(lockLab)};
    frames(1);
  }
  std::string sceneAfterFrame() {
    frames(1);
    return SceneManager::activeScene().name;
  }
  selection_scene* screen = nullptr;
  GameObject* lockPaint = nullptr;
  GameObject* lockLab = nullptr;
};

TEST_F(Selection, OpeningTheScreenResetsTheSelectionValue) { EXPECT_EQ(selection_scene::selectionVal, 0); }

TEST_F(Selection, UnlockedLabOpensAtOnceWithTheMagneticNameForZero) {
  // The flag is set after the screen was built, so this also shows that select_val() reads the
  // store when called.
  Store::setInt("slime2D", 1);
  struct Case {
    int val;
    const char* name;
  };
  // The order of the cases helps: the second starts with "Magnatic" left over from the first and
  // must clear it.
  for (Case c : {Case{0, "Magnatic"}, Case{1, ""}}) {
    screen->select_val(c.val);
    EXPECT_EQ(scene_1::nameColor, c.name);
    EXPECT_EQ(selection_scene::selectionVal, c.val);
    EXPECT_EQ(sceneAfterFrame(), "scene_1");
    makeScreen();
  }
}

TEST_F(Selection, LockedLabUnlocksForGoodOnlyWhenTheVideoIsWatched) {
  screen->select_val(1);
  ASSERT_TRUE(AdProvider::overlay());
  EXPECT_EQ(AdProvider::overlay()->network, AdNetwork::Vendor);
  AdProvider::endRewardedVideo(false);
  EXPECT_EQ(Store::getInt("slime2D"), 0);
  EXPECT_TRUE(lockLab->activeSelf());
  EXPECT_NE(sceneAfterFrame(), "scene_1");

  screen->select_val(1);
  AdProvider::endRewardedVideo(true);
  EXPECT_EQ(Store::getInt("slime2D"), 1);
  EXPECT_FALSE(lockLab->activeSelf());
  // Unlocking the lab leaves the other lock in place.
  EXPECT_TRUE(lockPaint->activeSelf());
  EXPECT_EQ(sceneAfterFrame(), "scene_1");
}

TEST_F(Selection, ACompletionAfterTheScreenIsGoneChangesNothingButTheStore) {
  screen->click_paint_slime();
  // The frame runs before the video ends, so the completion arrives when the screen is already
  // gone.
  world->destroy(screen->gameObject());
  frames(1);
  AdProvider::endRewardedVideo(true);  // must not touch the destroyed screen
  EXPECT_EQ(Store::getInt("slimePaint"), 0);
}

TEST_F(Selection, PlayScenePathSetsEightAndBackReturnsToTheSelection) {
  screen->click_simulate();
  EXPECT_EQ(selection_scene::selectionVal, 8);
  EXPECT_EQ(sceneAfterFrame(), "SlimeSimulate");
  auto* home = world->createObject("Home").addComponent<home_script>();
  home->back();
  EXPECT_EQ(sceneAfterFrame(), "seletion");

  // Back depends on selectionVal: 8 led to the selection, while 3 leads to the lab and sets
  // activeBtns. The scene change took the first home object away, hence a new one.
  selection_scene::selectionVal = 3;
  home = world->createObject("Home").addComponent<home_script>();
  home->back();
  EXPECT_EQ(home_script::activeBtns, 1);
  EXPECT_EQ(sceneAfterFrame(), "scene_1");
}

TEST_F(Selection, TitlePlayTwiceLoadsTheSelectionAndTheBackKeyQuits) {
  auto* title = world->createObject("Title").addComponent<SlimeStartScreen1>();
  frames(1);
  EXPECT_TRUE(AdProvider::overlay());  // the title's interstitial
  title->LoadScene();
  title->LoadScene();
  frames(8);
  EXPECT_EQ(SceneManager::activeScene().name, "seletion");
  title = world->createObject("Title").addComponent<SlimeStartScreen1>();
  // The limit keeps an overlay that never closes from hanging the test.
  for (int i = 0; i < 1000 && AdProvider::overlay(); ++i) frames(1);  // interstitials take every key until they close
  Input::setKey("escape", true);
  frames(1);
  EXPECT_TRUE(world->quitRequested());
  // Releases the key so that it does not stay pressed in the input state.
  Input::setKey("escape", false);
}

TEST_F(Selection, DelayedLoaderWithAnEmptyNameStaysAfterItsSecond) {
  auto* loader = world->createObject("Btn").addComponent<NextSceneLoad>();
  loader->NextScene();
  frames(70);
  EXPECT_EQ(SceneManager::activeScene().name, "");  // nothing was ever loaded in this test world
  loader->myScene = NextSceneLoad::SceneType::BySceneNumber;
  // Scene numbers count from 0 in the order given to useScenes(): Start, seletion, scene_1, then
  // MainMenuSlim as 3.
  loader->SceneNumber = 3;
  loader->NextScene();
  // The delay is one second, about 60 frames: after 59 nothing has loaded yet, after 61 the scene
  // is there.
  frames(59);
  EXPECT_NE(SceneManager::activeScene().name, "MainMenuSlim");
  frames(2);
  EXPECT_EQ(SceneManager::activeScene().name, "MainMenuSlim");
}

}  // namespace
