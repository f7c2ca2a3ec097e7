// The touch inputs of the slime body: which deformer each presses, how many presses a frame
// gives, the squelch, and the interface gate of the multi-touch input.
//
// Bodies are started and then disabled: a disabled deformer adds up its presses without moving,
// so the velocity of a vertex counts the presses it received.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SlimeWorld.h"
#include "platform/input/Input.h"
#include "platform/input/SelectedUiElement.h"
#include "slime_body/MeshDeformer.h"
#include "slime_body/MeshDeformerInput.h"
#include "slime_body/MeshDeformerInputSlime.h"
#include "slime_body/MeshDeformerMultiInput.h"
#include "slime_body/MeshDeformerSlime.h"
#include "slime_body/kelMeshDeformer.h"
#include "slime_body/kelMeshDeformerMultiInput.h"

using platform::AudioSource;
using platform::GameObject;
using platform::Input;
using platform::TouchPhase;
using platform::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60;

class DeformerInputTest : public SlimeWorld {
 protected:
  template <class Deformer>
  MeshDeformerBase& frozenBody(const std::string& name, Vec3 position) {
    GameObject& o = slimeBall(name, position);
    MeshDeformerBase& d = deformerOn<Deformer>(o);
    frame();
    d.setEnabled(false);
    return d;
  }
  // Presses received by a frozen body centred at `centre`, pressed straight through its centre
  // from the camera: the press point sits forceOffset (0.1) in front of the sphere collider.
  static float presses(const MeshDeformerBase& d, Vec3 centre) {
    const Vec3 press = centre + Vec3{0, 0, -0.6f};
    const Vec3 toVertex = d.transform().transformPoint(d.core().displacedVertex(0)) - press;
    const float onePress = 10 * kFrame / (1 + toVertex.sqrLength());
    return d.core().vertexVelocity(0).length() / onePress;
  }
  void touch(TouchPhase phase, Vec3 world) { Input::setTouch(0, phase, screenPointOf(world)); }
};

struct InputCase {
  const char* name;
  std::function<void(GameObject&)> add;
  int body;  // 0: MeshDeformer, 1: MeshDeformerSlime, 2: kelMeshDeformer
  const char* sound;
  int downFramePresses;
};

class EachInput : public DeformerInputTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(EachInput, PressesOnlyItsOwnDeformerTypeAndPlaysItsOwnSquelch) {
  const InputCase& c = GetParam();
  c.add(world().createObject("Input"));
  const Vec3 centres[] = {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}};
  MeshDeformerBase* bodies[] = {&frozenBody<MeshDeformer>("Plain", centres[0]),
                                &frozenBody<MeshDeformerSlime>("Slime body", centres[1]),
                                &frozenBody<kelMeshDeformer>("Kel", centres[2])};
  AudioSource* sounds[] = {&soundObject("Squesh"), &soundObject("slime_s"), &soundObject("Slime")};

  pressAt(centres[c.body]);
  frame();
  for (int b = 0; b < 3; ++b)
    EXPECT_NEAR(presses(*bodies[b], centres[b]), b == c.body ? c.downFramePresses : 0, 1e-3f) << c.name << " body " << b;
  for (AudioSource* s : sounds) EXPECT_EQ(s->isPlaying(), s->gameObject().name() == c.sound) << c.name;

  frame(3);  // held: one press a frame
  EXPECT_NEAR(presses(*bodies[c.body], centres[c.body]), c.downFramePresses + 3, 1e-3f) << c.name;
  release();
  frame();
  for (AudioSource* s : sounds) EXPECT_FALSE(s->isPlaying()) << c.name << ": " << s->gameObject().name();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EachInput,
    ::testing::Values(
        InputCase{"MeshDeformerInput", [](GameObject& o) { o.addComponent<MeshDeformerInput>(); }, 0, "Squesh", 2},
        InputCase{"MeshDeformerInputSlime", [](GameObject& o) { o.addComponent<MeshDeformerInputSlime>(); }, 1,
                  "Squesh", 1},
        InputCase{"MeshDeformerMultiInput", [](GameObject& o) { o.addComponent<MeshDeformerMultiInput>(); }, 0,
                  "slime_s", 1},
        InputCase{"kelMeshDeformerMultiInput", [](GameObject& o) { o.addComponent<kelMeshDeformerMultiInput>(); },
                  2, "Slime", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeformerInputTest, APressThatSlidesOffTheSlimeStopsTheSquelchInThatFrame) {
  world().createObject("Input").addComponent<MeshDeformerInputSlime>();
  MeshDeformerBase& body = frozenBody<MeshDeformerSlime>("Slime", {});
  AudioSource& squelch = soundObject("Squesh");
  box("Table edge", {3, 0, 0}, {1, 1, 1});
  pressAt({0, 0, 0});
  frame(2);
  ASSERT_TRUE(squelch.isPlaying());
  // Onto a collider without a deformer: no press, and the squelch plays on.
  const float before = presses(body, {});
  moveTo({3, 0, 0});
  frame();
  EXPECT_TRUE(squelch.isPlaying());
  EXPECT_FLOAT_EQ(presses(body, {}), before);
  // Off everything: it stops that frame.
  moveTo({3, 4, 0});
  frame();
  EXPECT_FALSE(squelch.isPlaying());
  EXPECT_FLOAT_EQ(presses(body, {}), before);
}

// A first finger is also the primary button, so a moving finger gets the touch step's press and
// the button step's press, unless the interface has an element selected.
TEST_F(DeformerInputTest, TheMultiTouchInputLeavesATouchToTheInterfaceButNotTheButton) {
  struct Case {
    const char* name;
    bool kel;
    bool uiSelected;
    int pressesPerMovingFrame;
  };
  const Case cases[] = {{"multi, nothing selected", false, false, 2},
                        {"multi, a button selected", false, true, 1},
                        {"kel, a button selected", true, true, 2}};
  GameObject& button = world().createObject("Button");
  float x = -3;
  for (const Case& c : cases) {
    GameObject& input = world().createObject(std::string("Input ") + c.name);
    const Vec3 centre{x, 0, 0};
    x += 3;
    MeshDeformerBase* body = nullptr;
    if (c.kel) {
      input.addComponent<kelMeshDeformerMultiInput>();
      body = &frozenBody<kelMeshDeformer>(c.name, centre);
    } else {
      input.addComponent<MeshDeformerMultiInput>();
      body = &frozenBody<MeshDeformer>(c.name, centre);
    }
    platform::SelectedUiElement::set(c.uiSelected ? &button : nullptr);
    touch(TouchPhase::Began, centre);
    frame();
    const float afterBegan = presses(*body, centre);
    EXPECT_NEAR(afterBegan, 1, 1e-3f) << c.name << ": a new finger is pressed by the button step only";
    touch(TouchPhase::Moved, centre);
    frame();
    EXPECT_NEAR(presses(*body, centre) - afterBegan, c.pressesPerMovingFrame, 1e-3f) << c.name;
    // A finger resting still: the button step alone.
    frame();
    EXPECT_NEAR(presses(*body, centre) - afterBegan, c.pressesPerMovingFrame + 1, 1e-3f) << c.name;
    touch(TouchPhase::Ended, centre);
    frame();
    input.setActive(false);
    body->gameObject().setActive(false);
  }
}

TEST_F(DeformerInputTest, ALiftedFingerStopsTheMultiTouchSquelch) {
  world().createObject("Input").addComponent<MeshDeformerMultiInput>();
  frozenBody<MeshDeformer>("Slime", {});
  AudioSource& squelch = soundObject("slime_s");
  touch(TouchPhase::Began, {});
  frame();
  touch(TouchPhase::Moved, {});
  frame();
  ASSERT_TRUE(squelch.isPlaying());
  touch(TouchPhase::Ended, {});
  frame();
  EXPECT_FALSE(squelch.isPlaying());
}

TEST_F(DeformerInputTest, NoSoundObjectNoDeformerNoCameraAreAllQuiet) {
  world().createObject("Input").addComponent<MeshDeformerInput>();
  MeshDeformerBase& body = frozenBody<MeshDeformer>("Slime", {});
  pressAt({});
  frame(3);  // no "Squesh" object: it presses all the same
  EXPECT_GT(presses(body, {}), 3.5f);
  camera->gameObject().setActive(false);
  frame(3);  // no camera: every ray misses
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
