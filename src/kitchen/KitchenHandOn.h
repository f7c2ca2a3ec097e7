#pragma once
// How a finished kitchen station tells the scene: a message to a receiver, or the next item
// sliding into view. One enumeration for every station (each class names it as its own).

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

enum class KitchenCall { ItemCall = 0, MethodCall = 1, none = 2 };

inline const std::vector<std::string>& kitchenCallNames() {
  static const std::vector<std::string> names{"ItemCall", "MethodCall", "none"};
  return names;
}

namespace kitchen {

// MethodCall: the message `method` (no argument) to `receiver`; ItemCall: `next` moves to the local
// position `itemPos` in 1 s after 1 s. A missing receiver or item was reported when the scene loaded.
void handOn(KitchenCall call, const platform::Ref<platform::GameObject>& receiver, const std::string& method,
            const platform::Ref<platform::GameObject>& next, platform::Vec3 itemPos);

// The endless hint pulse: scale to (sx + 0.1, sy + 0.1, 0), 1 s, InCirc, yoyo.
void startHintPulse(platform::GameObject& item);

// A flag set with its reference missing is a mistake in the scene: said once, when the scene
// loads, naming the object and the field; the step that needs it is then skipped.
void reportMissing(const platform::Component& owner, bool flagSet, bool present, const char* field);

}  // namespace kitchen
