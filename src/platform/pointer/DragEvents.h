#pragma once
// The three events every drag behaviour of the game carries, so a scene controller can follow any
// drag the same way: down on the press, move on every drag frame, up on the release (before any
// drop logic runs). Raising one with no listeners does nothing.

#include "platform/core/Event.h"

namespace platform {

struct DragEvents {
  Event<> ActionDownEvent;
  Event<> ActionMoveEvent;
  Event<> ActionUpEvent;
};

}  // namespace platform
