/*
 * Follows a rewarded object from its button message to the end of the video. A full view hides the
 * object and stores "Watched" under its rewardUniqID, and an object that finds its key stored
 * hides itself at the next launch. A skipped video, or an object destroyed before the video ends,
 * stores nothing.
 */
#include <gtest/gtest.h>

#include "AdsTestWorld.h"
#include "ads/RewardedVideoAdsSingle.h"
#include "platform/ads/AdProvider.h"
#include "platform/store/Store.h"

using namespace platform;

namespace {

class RewardedObject : public AdsTestWorld {
 protected:
  RewardedObject() { AdProvider::initialize(); }
  GameObject& lock(const std::string& name, const std::string& key) {
    // Built dormant so that rewardUniqID is set before the behaviour comes to life and looks for
    // its key.
    GameObject& o = world->createObjectDormant(name);
    o.addComponent<RewardedVideoAdsSingle>()->rewardUniqID = key;
    world->bringToLife({&o});
    return o;
  }
  void watchOn(GameObject& o, bool toTheEnd) {
    EXPECT_TRUE(o.sendMessage("ShowRewardeVideo"));  // its button
    EXPECT_TRUE(AdProvider::endRewardedVideo(toTheEnd));
  }
};

TEST_F(RewardedObject, WatchingOneHidesOnlyThatOneNowAndAfterARestart) {
  GameObject* a = &lock("LockA", "rewardA");
  GameObject* b = &lock("LockB", "rewardB");
  frames(1);
  watchOn(*a, true);
  EXPECT_EQ(requested("rewarded"), std::vector<std::string>{"Any"});
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(Store::getString("rewardA"), "Watched");
  EXPECT_FALSE(Store::hasKey("rewardB"));

  restart();
  // restart destroyed the old world, so both pointers must be replaced before they are used again.
  a = &lock("LockA", "rewardA");
  b = &lock("LockB", "rewardB");
  frames(1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(RewardedObject, ASkippedVideoChangesNothing) {
  GameObject& a = lock("LockA", "rewardA");
  frames(1);
  watchOn(a, false);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(Store::hasKey("rewardA"));
}

TEST_F(RewardedObject, AVideoEndingAfterItsObjectIsGoneRewardsNothing) {
  GameObject& a = lock("LockA", "rewardA");
  frames(1);
  a.sendMessage("ShowRewardeVideo");
  world->destroyAllExceptKept();  // the scene was left behind the video
  // The video outlives its object, so ending it still returns true; its completion must not act on
  // the destroyed object.
  EXPECT_TRUE(AdProvider::endRewardedVideo(true));
  EXPECT_FALSE(Store::hasKey("rewardA"));
}

TEST_F(RewardedObject, WithoutAKeyTheRewardIsGivenButNotRemembered) {
  GameObject& a = lock("Lock", "");
  frames(1);
  watchOn(a, true);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(Store::hasKey(""));
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
  restart();
  GameObject& again = lock("Lock", "");
  frames(1);
  EXPECT_TRUE(again.activeSelf());
}

}  // namespace
