/*
 * Checks AdsHandler from the outside, through the provider's state, the "show" lines in the trace,
 * the log and the counters in the store. A started facade comes from startFacade; tests call it
 * directly or by message and then read what was requested. restart ends the run but keeps the
 * store file, which is how counters and consent are followed from one launch to the next. Trace
 * and log outlast a restart, so they are cleared where an exact comparison would otherwise pick up
 * earlier lines.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AdsTestWorld.h"
#include "platform/ads/AdProvider.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/Store.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

using AdsHandlerTest = AdsTestWorld;

TEST_F(AdsHandlerTest, StartRecordsConsentOnceInitialisesShowsTheBannerAndSurvivesLoads) {
  struct Case {
    std::optional<bool> earlierChoice;
    std::string recorded;
  };
  for (const Case& c : {Case{std::nullopt, "accepted"}, Case{false, "declined"}, Case{true, "accepted"}}) {
    // Deleting the file between passes makes each case a first launch; the store is closed first
    // because it holds that file open.
    Store::close();
    std::filesystem::remove(storePath);
    restart();
    // Recorded before the facade starts: false must stay "declined", while no choice at all
    // becomes "accepted".
    if (c.earlierChoice) AdProvider::setConsent(*c.earlierChoice);
    log.clear();
    startFacade(false);
    EXPECT_EQ(Store::getProviderRecord("consent"), c.recorded);
    EXPECT_TRUE(AdProvider::initialized());
    EXPECT_TRUE(AdProvider::banner().visible);
    EXPECT_FALSE(AdProvider::banner().top);
    EXPECT_TRUE(log.has(LogLevel::Info, "Banner Ads Bottom call "));
    world->destroyAllExceptKept();
    EXPECT_NE(world->find("Ads"), nullptr) << "the facade is kept across scene loads";
  }
  restart();  // the next launch: the consent screen is skipped
  EXPECT_TRUE(AdProvider::consentWasEverSet());
}

TEST_F(AdsHandlerTest, PacedInterstitialsAlternateAdMobAndTheVendorAcrossRuns) {
  AdsHandler& ads = startFacade();
  for (int i = 0; i < 3; ++i) ads.ShowIntestitial();
  // The stored count picks the network: requests 1 and 3 go to AdMob, 2 to the vendor. Since the
  // count is still 3 after the restart, the fourth request goes to the vendor rather than starting
  // over with AdMob.
  EXPECT_EQ(requested("interstitial"), (std::vector<std::string>{"AdMob", "Vendor", "AdMob"}));
  EXPECT_EQ(Store::getInt("ads"), 3);
  restart();
  trace.clear();
  startFacade().ShowIntestitial();
  EXPECT_EQ(requested("interstitial"), std::vector<std::string>{"Vendor"});
  EXPECT_EQ(Store::getInt("ads"), 4);
}

TEST_F(AdsHandlerTest, EveryOddChanceShowsTheVariantsInterstitial) {
  struct Case {
    const char* op;
    const char* network;
  };
  const Case cases[] = {{"SkipOnClickAd", "Any"},
                        {"SkipOnClickAdAdmob", "AdMob"},
                        {"SkipOnClickAdChartboost", "Chartboost"},
                        {"SkipOnClickAdVendor", "Vendor"},
                        {"SkipOnClickAdApplovin", "AppLovin"}};
  startFacade();
  for (const Case& c : cases) {
    // The five variants share this counter, so each case starts it from zero; clicks 1 and 3 then
    // show an ad and clicks 2 and 4 do not.
    Store::deleteKey("AdsClicks");
    std::vector<bool> shown;
    trace.clear();
    for (int i = 0; i < 4; ++i) {
      size_t before = requested("interstitial").size();
      world->find("Ads")->sendMessage(c.op);  // as the bound button does
      shown.push_back(requested("interstitial").size() > before);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false})) << c.op;
    EXPECT_EQ(requested("interstitial"), (std::vector<std::string>{c.network, c.network})) << c.op;
    EXPECT_EQ(Store::getInt("AdsClicks"), 4) << c.op;
  }
}

TEST_F(AdsHandlerTest, OnlyTheAppLovinAndSimpleInterstitialsWaitForTheProvider) {
  struct Case {
    std::function<void(AdsHandler&)> call;
    const char* network;
    bool beforeInitialise;
  };
  const Case cases[] = {
      {[](AdsHandler& a) { a.ShowIntestitialApplovin(); }, "AppLovin", false},
      {[](AdsHandler& a) { a.ShowIntersitialSimple(); }, "Any", false},
      {[](AdsHandler& a) { a.ShowIntestitialAdmob(); }, "AdMob", true},
      {[](AdsHandler& a) { a.ShowIntestitialVendor(); }, "Vendor", true},
      {[](AdsHandler& a) { a.ShowChartboost(); }, "Chartboost", true},
  };
  // No frame has run, so start has not initialised the provider. The first loop expects silence
  // from the two calls that wait for it, and the second expects a request from all five.
  AdsHandler& ads = *world->createObject("Ads").addComponent<AdsHandler>();  // not started yet
  for (const Case& c : cases) {
    trace.clear();
    c.call(ads);
    EXPECT_EQ(requested("interstitial").size(), c.beforeInitialise ? 1u : 0u) << c.network;
  }
  frames(1);
  for (const Case& c : cases) {
    trace.clear();
    c.call(ads);
    EXPECT_EQ(requested("interstitial"), std::vector<std::string>{c.network});
  }
}

TEST_F(AdsHandlerTest, BannerShowsWhereAskedWithItsLogLineAndBothHidesHideIt) {
  AdsHandler& ads = startFacade(true);
  struct Case {
    bool top;
    const char* text;
  };
  for (Case c : {Case{false, "Banner Ads Bottom call "}, Case{true, "Banner Ads Top call "}}) {
    // Drops banner lines logged before this call, as the comparison below allows exactly one.
    log.clear();
    ads.ShowBanner(c.top);
    EXPECT_TRUE(AdProvider::banner().visible);
    EXPECT_EQ(AdProvider::banner().top, c.top);
    EXPECT_EQ(log.texts(LogLevel::Info), std::vector<std::string>{c.text});
  }
  for (auto hide : {&AdsHandler::HideBanner, &AdsHandler::RemoveBanner}) {
    ads.ShowBanner(false);
    (ads.*hide)();
    EXPECT_FALSE(AdProvider::banner().visible);
  }
}

TEST_F(AdsHandlerTest, AppLovinFullScreenEventsPauseAndResumeTimeAndAudio) {
  AdsHandler& ads = startFacade();
  auto* music = world->createObject("Music").addComponent<AudioSource>();
  music->clip = std::make_shared<const AudioClip>("Bg", 1000, 1, std::vector<float>(10000, 0.1f));
  music->play();
  struct Step {
    const char* ev;
    bool paused;
  };
  // paused is the state after the step, not the event's own effect: LOADEDINTER arrives during the
  // pause from VIDEOBEGAN, so its row shows only that it does not resume the game.
  const Step steps[] = {{"VIDEOBEGAN", true},    {"LOADEDINTER", true},
                        {"HIDDENINTER", false},  {"DISPLAYEDINTER", true},
                        {"REWARDAPPROVEDINFO:coins", true}, {"VIDEOSTOPPED", false},
                        {"LOADFAILED", false}};
  for (const Step& s : steps) {
    log.clear();
    ads.call("onAppLovinEventReceived", std::string(s.ev));  // as the provider delivers them
    EXPECT_EQ(log.texts(LogLevel::Info), std::vector<std::string>{s.ev});
    EXPECT_FLOAT_EQ(Time::timeScale(), s.paused ? 0.0f : 1.0f) << s.ev;
    EXPECT_EQ(AudioListener::paused(), s.paused) << s.ev;
    double before = music->time();
    frames(1);
    EXPECT_EQ(music->time() > before, !s.paused) << s.ev;
  }
}

TEST_F(AdsHandlerTest, AnAppLovinInterstitialPausesTheGameUntilItCloses) {
  startFacade().ShowIntestitialApplovin();
  EXPECT_TRUE(log.has(LogLevel::Info, "DISPLAYEDINTER"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(AudioListener::paused());
  double gameTime = Time::time();
  // 150 frames are 2.5 s, with game time standing still throughout. The ad's own countdown must
  // not use game time, or the pause it causes would keep it open forever.
  frames(150);
  EXPECT_DOUBLE_EQ(Time::time(), gameTime);
  frames(40);  // past the provider's three seconds
  EXPECT_FALSE(AdProvider::overlay());
  EXPECT_TRUE(log.has(LogLevel::Info, "HIDDENINTER"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(AudioListener::paused());
}

TEST_F(AdsHandlerTest, InstanceMakesAFacadeOnlyWhenThereIsNone) {
  AdsHandler& made = AdsHandler::Instance();
  EXPECT_EQ(&AdsHandler::Instance(), &made);
  EXPECT_EQ(made.gameObject().name(), "AdsHandler");
  // start runs in this frame and marks the object as kept; without it the next line would destroy
  // the facade.
  frames(1);
  world->destroyAllExceptKept();
  EXPECT_EQ(&AdsHandler::Instance(), &made) << "it started and survives the load";
  EXPECT_TRUE(AdProvider::initialized());

  restart();
  AdsHandler& placed = startFacade();
  EXPECT_EQ(&AdsHandler::Instance(), &placed);
  EXPECT_EQ(world->find("AdsHandler"), nullptr);
}

TEST_F(AdsHandlerTest, ItsOwnRewardedVideoIgnoresItsCompletion) {
  AdsHandler& ads = startFacade();
  ads.ShowRewardedVideo(false, "AdMob");
  // The request goes out as "Any" although "AdMob" was passed.
  EXPECT_EQ(requested("rewarded"), std::vector<std::string>{"Any"});
  EXPECT_TRUE(AdProvider::endRewardedVideo(true));
  EXPECT_FALSE(AdProvider::overlay());
}

}  // namespace
