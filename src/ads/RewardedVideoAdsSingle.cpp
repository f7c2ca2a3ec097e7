/*
 * Ties a rewarded video to a stored flag. ShowRewardeVideo requests the video, its callback passes
 * the result to CompleteMethod, and start reads back what CompleteMethod stored to decide whether
 * the object stays active.
 */
#include "ads/RewardedVideoAdsSingle.h"

#include "platform/ads/AdProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"

using namespace platform;

namespace {
constexpr const char* kWatched = "Watched";
}

void RewardedVideoAdsSingle::describe(TypeBuilder<RewardedVideoAdsSingle>& t) {
  t.field("rewardUniqID", &RewardedVideoAdsSingle::rewardUniqID)
      .op("ShowRewardeVideo", &RewardedVideoAdsSingle::ShowRewardeVideo)
      .op("CompleteMethod", &RewardedVideoAdsSingle::CompleteMethod);
}

void RewardedVideoAdsSingle::start() {
  // An empty id skips the lookup, in step with CompleteMethod, which stores nothing for one.
  if (!rewardUniqID.empty() && Store::getString(rewardUniqID) == kWatched) gameObject().setActive(false);
}

void RewardedVideoAdsSingle::ShowRewardeVideo() {
  // The video may close after this object went with its scene.
  Ref<RewardedVideoAdsSingle> self(this);
  AdProvider::showRewardedVideo(AdNetwork::Any, [self](bool watched) {
    if (RewardedVideoAdsSingle* r = self.get()) r->CompleteMethod(watched);
  });
}

void RewardedVideoAdsSingle::CompleteMethod(bool result) {
  // An unfinished video changes nothing, so the object stays active and can ask for another.
  if (!result) return;
  if (rewardUniqID.empty())
    Log::warning("RewardedVideoAdsSingle on \"" + gameObject().name() +
                 "\" has no rewardUniqID: the reward is given now but not remembered");
  else
    Store::setString(rewardUniqID, kWatched);
  gameObject().setActive(false);
}

REGISTER_TYPE(RewardedVideoAdsSingle);
