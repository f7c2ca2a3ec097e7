/*
 * Holds the steps stations share: telling the scene that one has finished, pulsing an item as a
 * hint, and logging references that are needed but not set.
 */
#include "kitchen/KitchenHandOn.h"

#include "platform/log/Log.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace kitchen {

void handOn(KitchenCall call, const Ref<GameObject>& receiver, const std::string& method, const Ref<GameObject>& next,
            Vec3 itemPos) {
  switch (call) {
    case KitchenCall::MethodCall:
      if (receiver) receiver->sendMessage(method);
      break;
    case KitchenCall::ItemCall:
      if (next) Tween::moveLocalTo(*next, itemPos, 1).delay(1);
      break;
    case KitchenCall::none:
      break;
  }
}

void startHintPulse(GameObject& item) {
  const Vec3 s = item.transform().localScale();
  // The target is taken from the current scale, so an item at 1 pulses between 1 and 1.1 in x and
  // y. Calling this again in mid-pulse would take the enlarged scale as the new base.
  Tween::scaleTo(item, Vec3{s.x + 0.1f, s.y + 0.1f, 0}, 1).ease(Ease::InCirc, 1, 1).loops(kLoopForever, LoopMode::Yoyo);
}

void reportMissing(const Component& owner, bool flagSet, bool present, const char* field) {
  if (!flagSet || present) return;
  Log::error(owner.typeName() + " on \"" + owner.gameObject().name() + "\": " + field +
             " is needed but not set; that step is skipped");
}

}  // namespace kitchen
