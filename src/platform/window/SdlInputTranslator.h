#pragma once
// SDL's mouse, touch and key events as the game's input: pixels with the origin at the bottom
// left of the drawable, the first finger down also acting as the primary button (as on phones),
// keys by their lower-case SDL name ("escape" is the back key, as is the phone's back button).

#include <array>
#include <cstdint>

#include "platform/core/Math.h"

union SDL_Event;

namespace platform {

class Window;

class SdlInputTranslator {
 public:
  explicit SdlInputTranslator(const Window& window) : window_(window) {}
  // True when the event was input.
  bool handle(const SDL_Event& event);

 private:
  void mouseButton(const SDL_Event& event, bool down);
  void mouseMotion(const SDL_Event& event);
  void finger(const SDL_Event& event);
  void key(const SDL_Event& event, bool down);
  Vec2 fromWindowPoint(int x, int y) const;
  Vec2 fromTouchPoint(float x, float y) const;
  // A small id per finger for as long as it touches; -1 when none is free.
  int fingerSlot(int64_t sdlFinger, bool claim);

  const Window& window_;
  static constexpr int kMaxFingers = 10;
  std::array<int64_t, kMaxFingers> fingers_{};
  std::array<bool, kMaxFingers> fingerUsed_{};
  int primaryFinger_ = -1;
};

}  // namespace platform
