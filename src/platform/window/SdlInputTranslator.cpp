/*
 * Sorts SDL events by type and feeds them to Input as pointer, touch and key state. Mouse and
 * finger positions take separate conversions into the same bottom-left pixel space. Each finger
 * holds a slot from down to up, and the one in primaryFinger_ also drives the pointer and button
 * 0.
 */
#include "platform/window/SdlInputTranslator.h"

#include <SDL.h>

#include <cctype>
#include <string>

#include "platform/input/Input.h"
#include "platform/window/Window.h"

namespace platform {

namespace {

int buttonIndex(uint8_t sdlButton) {
  // SDL numbers the middle button before the right one, so subtracting one would swap them.
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

std::string keyName(SDL_Keycode sym) {
  if (sym == SDLK_AC_BACK) return "escape";
  std::string name = SDL_GetKeyName(sym);
  // std::tolower is undefined for negative values, which the bytes of a non-ASCII key name can be
  // where char is signed.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

bool SdlInputTranslator::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: mouseButton(event, true); return true;
    case SDL_MOUSEBUTTONUP: mouseButton(event, false); return true;
    case SDL_MOUSEMOTION: mouseMotion(event); return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(event); return true;
    case SDL_KEYDOWN: key(event, true); return true;
    case SDL_KEYUP: key(event, false); return true;
    default: return false;
  }
}

Vec2 SdlInputTranslator::fromWindowPoint(int x, int y) const {
  int w = 1, h = 1;
  SDL_GetWindowSize(window_.sdlWindow(), &w, &h);
  // Mouse events come in window units, which differ from pixels on high-DPI screens. With an
  // 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100). The max keeps a
  // zero-sized window from dividing by zero.
  const float sx = static_cast<float>(window_.drawableWidth()) / static_cast<float>(std::max(w, 1));
  const float sy = static_cast<float>(window_.drawableHeight()) / static_cast<float>(std::max(h, 1));
  return {static_cast<float>(x) * sx, static_cast<float>(window_.drawableHeight()) - static_cast<float>(y) * sy};
}

Vec2 SdlInputTranslator::fromTouchPoint(float x, float y) const {
  // SDL gives finger positions as fractions of the window with y downwards: y = 0.25 on a
  // 1200-pixel-high drawable becomes 900.
  return {x * static_cast<float>(window_.drawableWidth()), (1.0f - y) * static_cast<float>(window_.drawableHeight())};
}

void SdlInputTranslator::mouseButton(const SDL_Event& event, bool down) {
  if (event.button.which == SDL_TOUCH_MOUSEID) return;  // fingers arrive as touches
  const int button = buttonIndex(event.button.button);
  if (button < 0) return;
  Input::setPointer(fromWindowPoint(event.button.x, event.button.y));
  Input::setPointerButton(button, down);
}

void SdlInputTranslator::mouseMotion(const SDL_Event& event) {
  if (event.motion.which == SDL_TOUCH_MOUSEID) return;
  Input::setPointer(fromWindowPoint(event.motion.x, event.motion.y));
}

// Looks for the finger's existing slot first; only a claim, made on finger down, takes the lowest
// free one. An eleventh finger gets -1, and its later moves and lift are dropped too, as they find
// no slot.
int SdlInputTranslator::fingerSlot(int64_t sdlFinger, bool claim) {
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingerUsed_[static_cast<size_t>(i)] && fingers_[static_cast<size_t>(i)] == sdlFinger) return i;
  if (!claim) return -1;
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!fingerUsed_[static_cast<size_t>(i)]) {
      fingerUsed_[static_cast<size_t>(i)] = true;
      fingers_[static_cast<size_t>(i)] = sdlFinger;
      return i;
    }
  }
  return -1;
}

void SdlInputTranslator::finger(const SDL_Event& event) {
  const bool began = event.type == SDL_FINGERDOWN;
  const bool ended = event.type == SDL_FINGERUP;
  const int slot = fingerSlot(event.tfinger.fingerId, began);
  if (slot < 0) return;
  const Vec2 at = fromTouchPoint(event.tfinger.x, event.tfinger.y);
  Input::setTouch(slot, began ? TouchPhase::Began : ended ? TouchPhase::Ended : TouchPhase::Moved, at);
  // When the primary finger lifts, fingers still down do not inherit the role; the next one to
  // land takes it.
  if (began && primaryFinger_ < 0) primaryFinger_ = slot;
  if (slot == primaryFinger_) {
    Input::setPointer(at);
    if (began || ended) Input::setPointerButton(0, began);
  }
  if (ended) {
    // Freed only after the Ended phase has been reported under this slot; the next finger down may
    // then reuse the number.
    fingerUsed_[static_cast<size_t>(slot)] = false;
    if (slot == primaryFinger_) primaryFinger_ = -1;
  }
}

void SdlInputTranslator::key(const SDL_Event& event, bool down) {
  // Skips the repeats SDL sends while a key is held, so one hold gives one key down.
  if (event.key.repeat != 0) return;
  Input::setKey(keyName(event.key.keysym.sym), down);
}

}  // namespace platform
