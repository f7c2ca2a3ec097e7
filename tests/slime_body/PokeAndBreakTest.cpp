// The poke activity's controller (colours, camera angles, colour buttons) and the fading piece.

#include <gtest/gtest.h>

#include <string>

#include "SlimeWorld.h"
#include "audio/AxietyVantisSoundManager.h"
#include "lab/scene_1.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/input/SelectedUiElement.h"
#include "platform/time/Time.h"
#include "shell/SlimePalette.h"
#include "slime_body/SlimBreak.h"
#include "slime_body/SlimePookingManager.h"

using namespace platform;

namespace {

// Checks the poke controller's colouring, camera buttons and colour button, then the timed fade
// and removal of a broken piece. The controller picks from these three colours with the static
// scene_1::clrVal as index, so each test sets that number before the controller comes alive. The
// fading tests need no controller and just let frames pass until the piece has gone.
const Color kColours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

class PokeTest : public SlimeWorld {
 protected:
  SlimePookingManager& manager(int clrVal) {
    scene_1::clrVal = clrVal;
    slime = &slimeBall("Slime", {});
    renderer = slime->addComponent<MeshRenderer>();
    std::string error;
    renderer->setSharedMaterial(MaterialLibrary::find("Slime/Pearl", error));
    GameObject& o = world().createObject("PokeController");
    // The object stays inactive until the slime and the colour list are in place. Switching it on
    // colours the slime at once, without a frame, so a component added to an active object would
    // find both still empty.
    o.setActive(false);
    auto* m = o.addComponent<SlimePookingManager>();
    m->slime = Ref<GameObject>(slime);
    m->mycolors.assign(std::begin(kColours), std::end(kColours));
    o.setActive(true);
    return *m;
  }
  // Read through the renderer on each call, so a replaced material is seen as well as a recoloured
  // one.
  Color slimeColour() const { return renderer->sharedMaterial()->color; }

  GameObject* slime = nullptr;
  MeshRenderer* renderer = nullptr;
};

TEST_F(PokeTest, ComingAliveColoursTheSlimeByTheColourNumberItself) {
  manager(2);
  EXPECT_EQ(slimeColour(), kColours[2]);
}

TEST_F(PokeTest, AColourNumberPastTheListKeepsTheSlimeAsItWasWithAWarning) {
  // The valid indices are 0 to 2, so 3 is the first one past the end.
  manager(3);
  EXPECT_EQ(slimeColour(), SlimePalette::colours().back().second);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(PokeTest, TheAngleButtonsPlayTheCameraStates) {
  SlimePookingManager& m = manager(0);
  auto* animator = camera->gameObject().addComponent<Animator>();
  // The animator arrives after the controller came alive but before the first frame, and the
  // controller is given no reference to it.
  animator->setController(&AnimationLibrary::controller("PokeCamera"));
  frame();
  m.OnClickBtnAngle2();
  // The new state shows only after a frame has run, hence one after each click.
  frame();
  EXPECT_TRUE(animator->currentState().isName("Cam2"));
  // "BtnAngle1" has no button yet (the interface is not in this world): a warning, no crash.
  EXPECT_FALSE(warnings.empty());
  m.OnClickBtnAngle1();
  frame();
  EXPECT_TRUE(animator->currentState().isName("Cam1"));
}

TEST_F(PokeTest, AColourButtonClicksAndWithoutASelectedImageLeavesTheColour) {
  SlimePookingManager& m = manager(1);
  GameObject& sounds = world().createObject("Sounds");
  auto* player = sounds.addComponent<AxietyVantisSoundManager>();
  auto* efx = sounds.addComponent<AudioSource>();
  // With playOnAwake off, a playing source can only come from the button's click.
  efx->playOnAwake = false;
  player->efxSource = Ref<AudioSource>(efx);
  player->click = std::make_shared<const AudioClip>("ButtonClick", 8000, 1, std::vector<float>(800, 0.1f));
  GameObject& button = world().createObject("ColourButton");
  // The selected object has no image to take a colour from, so the slime must keep colour 1, while
  // the click sound still plays.
  SelectedUiElement::set(&button);
  m.OnClickBtnColor();
  EXPECT_TRUE(efx->isPlaying());
  EXPECT_EQ(slimeColour(), kColours[1]);
  // The instance is static and outlives this world; left set, it would point a later test at a
  // destroyed player.
  AxietyVantisSoundManager::instance = nullptr;
}

class SlimBreakTest : public SlimeWorld {};

TEST_F(SlimBreakTest, ThePieceFadesAfterTwoSecondsAndIsGoneAtFour) {
  GameObject& piece = world().createObject("Broken");
  auto* sprite = piece.addComponent<SpriteRenderer>();
  sprite->color = {0.2f, 0.4f, 0.6f, 1};
  piece.addComponent<SlimBreak>();
  const double start = Time::time();
  framesOf(1.9, 0.02);
  EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 1}));
  // Now 2.9 seconds in, about midway between the start of the fade at 2 and the end at 4, so alpha
  // must lie well inside 0 and 1.
  framesOf(1.0, 0.02);
  EXPECT_GT(sprite->color.a, 0.2f);
  EXPECT_LT(sprite->color.a, 0.8f);
  EXPECT_GT(sprite->color.r, 0.2f);  // on its way to white
  framesOf(1.2, 0.02);
  EXPECT_GT(Time::time() - start, 4);
  // The search covers inactive objects too, so the piece must be destroyed and not merely hidden.
  EXPECT_EQ(world().findIncludingInactive("Broken"), nullptr);
}

TEST_F(SlimBreakTest, WithoutASpriteItWarnsAndStillGoes) {
  world().createObject("Bare").addComponent<SlimBreak>();
  framesOf(4.2, 0.02);
  EXPECT_EQ(world().findIncludingInactive("Bare"), nullptr);
  // One warning over the whole 4.2 seconds: the missing sprite is not reported again every frame.
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
