// Sprite buttons: a collider under the pointer calls the bound operation on press, on release
// over it, or on a quick tap; disabled, nothing.

#include "../support/PhysicsWorldTest.h"
#include "platform/camera/Camera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/SpriteButton.h"

using namespace platform;

namespace {

class Presses : public Behaviour {
 public:
  std::vector<std::string> calls;
  // The button finds the method by this string, so it must match the "Hit" given in SetUp's call.
  static void describe(TypeBuilder<Presses>& t) { t.op("Hit", &Presses::Hit); }
  void Hit(std::string what) { calls.push_back(what); }
};
REGISTER_TYPE(Presses);

class SpriteButtonTest : public PhysicsWorldTest {
 protected:
  void SetUp() override {
    camera = &mainCamera();
    GameObject& target = world().createObject("Target");
    presses = target.addComponent<Presses>();
    GameObject& b = box("Button", {0, 0, 0}, {2, 2, 1});
    button = b.addComponent<ui::SpriteButton>();
    // The bound argument "go" arrives as Hit's what, which lets a test check the value as well as
    // the number of calls.
    button->call = {Ref<GameObject>(&target), "Hit", Arg{std::string("go")}};
    runSteps(1);
  }
  // Takes a world position, converts it through the camera, and sets place and button state before
  // stepping, so the steps see both together. The button stays down until a later call passes
  // false.
  void pointer(Vec3 world, bool down, int framesAfter = 1) {
    Input::setPointer(camera->worldToScreenPoint(world).xy());
    Input::setPointerButton(0, down);
    runSteps(framesAfter);
  }

  Camera* camera = nullptr;
  Presses* presses = nullptr;
  ui::SpriteButton* button = nullptr;
};

TEST_F(SpriteButtonTest, EachTriggerCallsAtItsMoment) {
  struct Case {
    ui::SpriteButtonTrigger trigger;
    // Running totals, not calls per event: {1, 1} means that the press called and the release
    // added nothing.
    size_t callsAfterPress, callsAfterRelease;
  };
  for (const Case& c : {Case{ui::SpriteButtonTrigger::Press, 1, 1}, Case{ui::SpriteButtonTrigger::Release, 0, 1},
                        Case{ui::SpriteButtonTrigger::Tap, 0, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.trigger));
    // All three cases share one button and one list, so the list is emptied for each. Every case
    // ends with the pointer up, leaving the next a fresh press.
    presses->calls.clear();
    button->trigger = c.trigger;
    pointer({0, 0, 0}, true);
    EXPECT_EQ(presses->calls.size(), c.callsAfterPress);
    // Released slightly away from the press point but still over the button, which must count for
    // both Release and Tap.
    pointer({0.2f, 0, 0}, false);
    EXPECT_EQ(presses->calls.size(), c.callsAfterRelease);
  }
  EXPECT_EQ(presses->calls.back(), "go");
}

TEST_F(SpriteButtonTest, ALongHoldOrAReleaseElsewhereIsNoTap) {
  button->trigger = ui::SpriteButtonTrigger::Tap;
  pointer({0, 0, 0}, true, 60);  // held for more than a second
  pointer({0, 0, 0}, false);
  // This press is short, so only the place of its release can rule it out, just as only the length
  // could rule out the one before.
  pointer({0, 0, 0}, true);
  pointer({4, 0, 0}, false);  // off the button
  EXPECT_TRUE(presses->calls.empty());
}

TEST_F(SpriteButtonTest, DisabledDoesNothing) {
  // Press has the least to wait for: enabled, it would call on the first step, so an empty list is
  // down to setEnabled(false).
  button->trigger = ui::SpriteButtonTrigger::Press;
  button->setEnabled(false);
  pointer({0, 0, 0}, true);
  pointer({0, 0, 0}, false);
  EXPECT_TRUE(presses->calls.empty());
}

}  // namespace
