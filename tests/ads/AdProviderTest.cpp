/*
 * Exercises AdProvider frame by frame: consent, interstitials, rewarded videos and the queue of
 * requests. The fixture starts each test from fresh launch options in headless mode, gathers the
 * trace lines whose "ev" is "ad", and initializes the provider. Tests then move time with frames,
 * 60 to the second, and read the result from the overlay, the callbacks and the gathered lines.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../support/TestWorld.h"
#include "platform/ads/AdProvider.h"
#include "platform/core/TypeRegistry.h"
#include "platform/runner/LaunchOptions.h"
#include "platform/trace/Trace.h"

using namespace platform;
using testing_support::WorldTest;

namespace {

class EventSink : public Behaviour {
 public:
  std::vector<std::string> events;
  static void describe(TypeBuilder<EventSink>& t) { t.op("onAppLovinEventReceived", &EventSink::Receive); }
  void Receive(std::string ev) { events.push_back(ev); }
};
REGISTER_TYPE(EventSink);

class Ads : public WorldTest {
 protected:
  Ads() {
    LaunchOptions::current() = LaunchOptions{};
    LaunchOptions::current().headless = true;
    // The listener is a captureless function, so it reaches the fixture through the self pointer.
    // The destructor must clear it, or later trace lines would be pushed into a destroyed adLines.
    Trace::setListener([](const nlohmann::json& line, void* self) {
      if (line["ev"] == "ad") static_cast<Ads*>(self)->adLines.push_back(line);
    }, this);
    AdProvider::initialize();
  }
  ~Ads() override {
    Trace::setListener(nullptr, nullptr);
    LaunchOptions::current() = LaunchOptions{};
  }
  std::vector<nlohmann::json> adLines;
};

TEST_F(Ads, ConsentIsTheProvidersOwnRecord) {
  EXPECT_FALSE(AdProvider::consentWasEverSet());
  AdProvider::setConsent(true);
  EXPECT_TRUE(AdProvider::consentWasEverSet());
  EXPECT_FALSE(Store::hasKey("consent"));
}

TEST_F(Ads, InterstitialBlocksTheGameAndClosesAfterThreeSecondsOrOnATap) {
  auto* sink = world->createObject("Facade").addComponent<EventSink>();
  AdProvider::setEventReceiver(sink, "onAppLovinEventReceived");
  Input::setPointerButton(0, true);  // held from before the ad: not a tap on it
  frames(1);
  EXPECT_TRUE(Input::getMouseButton(0));
  AdProvider::showInterstitial(AdNetwork::AppLovin);
  ASSERT_TRUE(AdProvider::overlay());
  EXPECT_EQ(sink->events, std::vector<std::string>{"DISPLAYEDINTER"});
  frames(1);
  EXPECT_FALSE(Input::getMouseButton(0));  // the game behind sees nothing
  Input::setPointerButton(0, false);
  // With the frame above, 178 of the 180 frames that make 3 s have passed; the two frames below
  // complete them.
  frames(177);  // just under 3 s
  EXPECT_TRUE(AdProvider::overlay());
  frames(2);
  EXPECT_FALSE(AdProvider::overlay());
  EXPECT_EQ(sink->events, (std::vector<std::string>{"DISPLAYEDINTER", "HIDDENINTER"}));
  ASSERT_EQ(adLines.size(), 2u);
  EXPECT_EQ(adLines[0]["op"], "show");
  EXPECT_EQ(adLines[0]["network"], "AppLovin");
  EXPECT_EQ(adLines[1]["op"], "hide");

  AdProvider::showInterstitial(AdNetwork::AdMob);
  frames(2);
  Input::setPointerButton(0, true);  // a tap anywhere closes it
  frames(1);
  EXPECT_FALSE(AdProvider::overlay());
  Input::setPointerButton(0, false);
}

TEST_F(Ads, RewardedVideoEndsAsTheAdsModeSays) {
  struct Case {
    AdsMode mode;
    std::optional<bool> expected;
  };
  for (Case c : {Case{AdsMode::Watch, true}, Case{AdsMode::Skip, false}, Case{AdsMode::Never, std::nullopt}}) {
    LaunchOptions::current().ads = c.mode;
    // Stays empty until the callback runs, so an unfinished video differs from one that ended with
    // false.
    std::optional<bool> got;
    AdProvider::showRewardedVideo(AdNetwork::Chartboost, [&](bool watched) { got = watched; });
    frames(330);  // 5.5 s
    EXPECT_EQ(got, c.expected);
    if (!c.expected) {
      EXPECT_TRUE(AdProvider::endRewardedVideo(true));  // the script's "ad watch"
      EXPECT_EQ(got, true);
    }
    EXPECT_FALSE(AdProvider::overlay());
  }
}

TEST_F(Ads, RequestsWhileAnAdIsUpWaitTheirTurn) {
  // Never keeps a video up until it is ended by hand, so the first request cannot finish by itself
  // and let the second in early.
  LaunchOptions::current().ads = AdsMode::Never;
  int done = 0;
  AdProvider::showRewardedVideo([&](bool, const std::string&) { ++done; });
  AdProvider::showRewardedVideo([&](bool, const std::string&) { ++done; });
  AdProvider::endRewardedVideo(false);
  EXPECT_EQ(done, 1);
  ASSERT_TRUE(AdProvider::overlay());
  AdProvider::endRewardedVideo(false);
  EXPECT_EQ(done, 2);
  // Both requests are used up, so there is nothing left to end.
  EXPECT_FALSE(AdProvider::endRewardedVideo(true));
}

}  // namespace
