#pragma once
// The scene-wide events of these scenes start with one handler that does nothing, so raising
// one never meets an empty list.

#include "platform/core/Event.h"

inline platform::Event<> makeNoOpEvent() {
  platform::Event<> event;
  event.add(platform::HandlerKey{}, [] {});
  return event;
}
