#pragma once
// A video icon or lock over a reward: watching its video to the end removes it for good. The
// watched flag is stored under this object's own key, so each reward is remembered apart.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class RewardedVideoAdsSingle : public platform::Behaviour {
 public:
  std::string rewardUniqID;

  static void describe(platform::TypeBuilder<RewardedVideoAdsSingle>& t);

  void start() override;

  void ShowRewardeVideo();
  void CompleteMethod(bool result);
};
