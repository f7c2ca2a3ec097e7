#pragma once
// The input state, sampled once at the start of each frame from what the backend (the window or
// the headless script) reported since the last frame. Screen pixels, origin at the bottom left.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* touchPhaseName(TouchPhase phase);
bool parseTouchPhase(const std::string& text, TouchPhase& out);

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // --- what the game reads ---
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  static Vec3 mousePosition();
  static int touchCount();
  static Touch getTouch(int index);
  static const std::vector<Touch>& touches();
  // Keys by lower-case name ("escape" is the back key).
  static bool getKey(const std::string& name);
  static bool getKeyDown(const std::string& name);
  static bool getKeyUp(const std::string& name);
  static bool mousePresent();
  static Vec2 screenSize();

  // --- what the backends report ---
  static void setPointer(Vec2 position);
  static void setPointerButton(int button, bool down);
  // A touch for the next frame. Began/moved/stationary touches stay (as stationary) until ended.
  static void setTouch(int fingerId, TouchPhase phase, Vec2 position);
  static void setKey(const std::string& name, bool down);
  static void setMousePresent(bool present);
  static void setScreenSize(Vec2 size);
  // While an overlay (an ad) covers the game, the game reads no pointer, touch or key.
  static void setGameInputBlocked(bool blocked);
  static bool gameInputBlocked();
  // What the overlay itself reads while it blocks the game.
  static bool overlayPointerDown();
  static Vec2 overlayPointerPosition();
  static bool overlayKeyDown(const std::string& name);
  // The game reads the key as up until it is released (a back key an overlay already used).
  static void holdBackUntilReleased(const std::string& name);

  // Forgets everything (a fresh run, a test).
  static void reset();

  // Frame step 2.
  static void sample();
};

}  // namespace platform
