// SDL events as the game's input: bottom-left origin in drawable pixels, the first finger as the
// primary button, keys by lower-case name.

#include <SDL.h>

#include "../gpu/RenderFixture.h"
#include "platform/input/Input.h"
#include "platform/window/SdlInputTranslator.h"

namespace platform::testing {

// Input is static state shared between tests, so it is reset on both sides of each one. Tests send
// events, then call Input::sample() before reading the result.
class SdlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(offscreenRenderer().status.ok);
    Input::reset();
  }
  void TearDown() override { Input::reset(); }
  void send(SDL_Event e) {
    translator.handle(e);
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, with y running down from
  // the top.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
  }
  // Built with the fixture, before SetUp runs, so offscreenRenderer() is first called here and its
  // status is checked afterwards.
  SdlInputTranslator translator{offscreenRenderer().window};
};

TEST_F(SdlInput, FirstFingerIsTheTouchAndThePrimaryButtonFromTheBottomLeft) {
  send(finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
  send(finger(SDL_FINGERDOWN, 78, 0.75f, 0.75f));
  Input::sample();
  ASSERT_EQ(Input::touchCount(), 2);
  // On a 128x128 drawable, x is 0.25 * 128 = 32, and y is flipped to (1 - 0.25) * 128 = 96.
  EXPECT_EQ(Input::getTouch(0).position, (Vec2{32, 96}));
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition().xy(), (Vec2{32, 96})) << "the first finger, not the second";

  // The second finger is still down and moving when the first lifts within the same sample, the
  // moment at which it could wrongly take over the button.
  send(finger(SDL_FINGERMOTION, 78, 0.5f, 0.5f));
  send(finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
  Input::sample();
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0)) << "the second finger does not become the button";
}

TEST_F(SdlInput, KeysGoByLowerCaseNameAndTheBackButtonIsEscape) {
  struct Case {
    SDL_Keycode sym;
    const char* name;
  };
  for (const Case& c : {Case{SDLK_ESCAPE, "escape"}, Case{SDLK_AC_BACK, "escape"}, Case{SDLK_SPACE, "space"},
                        Case{SDLK_a, "a"}}) {
    SCOPED_TRACE(c.name);
    send(key(SDL_KEYDOWN, c.sym));
    Input::sample();
    EXPECT_TRUE(Input::getKeyDown(c.name));
    // The release matters to the next case too: Escape and Back share one name, and a key still
    // held would not count as newly pressed.
    send(key(SDL_KEYUP, c.sym));
    Input::sample();
    EXPECT_FALSE(Input::getKey(c.name));
  }
}

}  // namespace platform::testing
