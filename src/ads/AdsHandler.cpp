/*
 * Turns calls from code and from scene operations into AdProvider requests. The plain show methods
 * name a network, while the paced ones first bump a counter in Store and use its parity to pick a
 * network or to skip the ad. Callers share one static instance: Instance() creates it on demand,
 * awake claims the slot and onDestroy frees it. start settles consent before it initialises the
 * provider and shows the banner. Provider events come back by operation name to
 * onAppLovinEventReceived, which stops and resumes time and sound.
 */
#include "ads/AdsHandler.h"

#include "platform/ads/AdProvider.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"
#include "platform/time/Time.h"

using namespace platform;

namespace {

constexpr const char* kPacingKey = "ads";
constexpr const char* kChancesKey = "AdsClicks";
constexpr const char* kEventOp = "onAppLovinEventReceived";

// Returns the count with this call included: a stored 0 gives 1, the next call 2.
int incrementStored(const char* key) {
  Store::setInt(key, Store::getInt(key) + 1);
  return Store::getInt(key);
}

// Sets fixed values instead of toggling, so a second event of the same kind leaves the state as it
// is.
void pauseGame(bool paused) {
  Time::setTimeScale(paused ? 0.0f : 1.0f);
  AudioListener::setPause(paused);
}

}  // namespace

void AdsHandler::describe(TypeBuilder<AdsHandler>& t) {
  t.field("bannerPositionTop", &AdsHandler::bannerPositionTop)
      .op("ShowChartboost", &AdsHandler::ShowChartboost)
      .op("ShowIntestitialAdmob", &AdsHandler::ShowIntestitialAdmob)
      .op("ShowIntestitialVendor", &AdsHandler::ShowIntestitialVendor)
      .op("ShowIntestitialApplovin", &AdsHandler::ShowIntestitialApplovin)
      .op("ShowIntersitialSimple", &AdsHandler::ShowIntersitialSimple)
      .op("ShowIntestitial", &AdsHandler::ShowIntestitial)
      .op("SkipOnClickAd", &AdsHandler::SkipOnClickAd)
      .op("SkipOnClickAdAdmob", &AdsHandler::SkipOnClickAdAdmob)
      .op("SkipOnClickAdChartboost", &AdsHandler::SkipOnClickAdChartboost)
      .op("SkipOnClickAdVendor", &AdsHandler::SkipOnClickAdVendor)
      .op("SkipOnClickAdApplovin", &AdsHandler::SkipOnClickAdApplovin)
      .op("ShowBanner", &AdsHandler::ShowBanner)
      .op("HideBanner", &AdsHandler::HideBanner)
      .op("RemoveBanner", &AdsHandler::RemoveBanner)
      .op(kEventOp, &AdsHandler::onAppLovinEventReceived);
}

AdsHandler& AdsHandler::Instance() {
  // The dereference below relies on awake having run by the time addComponent returns, because
  // only awake fills instance.
  if (!instance) World::current().createObject("AdsHandler").addComponent<AdsHandler>();
  return *instance;
}

void AdsHandler::awake() {
  // The first copy keeps the slot; a later one leaves it alone but still takes over the events
  // below.
  if (!instance) instance = this;
  // The newest facade hears the network's events; every copy reacts the same way.
  AdProvider::setEventReceiver(this, kEventOp);
}

void AdsHandler::start() {
  gameObject().setKeepAcrossLoads(true);
  // Only a missing consent value is filled in, so a choice stored earlier is not overwritten.
  if (!AdProvider::consentWasEverSet()) AdProvider::setConsent(true);
  AdProvider::initialize();
  ShowBanner(bannerPositionTop);
}

void AdsHandler::onDestroy() {
  // A copy that does not hold the slot must not clear it when it goes.
  if (instance == this) instance = nullptr;
}

// --- interstitials ---------------------------------------------------------------------------

void AdsHandler::ShowChartboost() { AdProvider::showInterstitial(AdNetwork::Chartboost); }
void AdsHandler::ShowIntestitialAdmob() { AdProvider::showInterstitial(AdNetwork::AdMob); }
void AdsHandler::ShowIntestitialVendor() { AdProvider::showInterstitial(AdNetwork::Vendor); }

void AdsHandler::ShowIntestitialApplovin() {
  // With no ad ready the request is dropped, not queued.
  if (AdProvider::isInterstitialAvailable()) AdProvider::showInterstitial(AdNetwork::AppLovin);
}

void AdsHandler::ShowIntersitialSimple() {
  if (AdProvider::isInterstitialAvailable()) AdProvider::showInterstitial(AdNetwork::Any);
}

void AdsHandler::ShowIntestitial() {
  // The count moves on whether or not an ad appears. A stored 4 becomes 5, and 5 % 2 is 1, so
  // AdMob is asked; the next call reaches 6 and asks the vendor.
  if (incrementStored(kPacingKey) % 2 == 1)
    ShowIntestitialAdmob();
  else
    ShowIntestitialVendor();
}

// The SkipOnClick methods share this one counter, so they alternate together: if SkipOnClickAd
// counts 7 and shows, a following SkipOnClickAdAdmob counts 8 and skips.
bool AdsHandler::isOddChance() { return incrementStored(kChancesKey) % 2 == 1; }

void AdsHandler::SkipOnClickAd() {
  if (isOddChance()) ShowIntersitialSimple();
}
void AdsHandler::SkipOnClickAdAdmob() {
  if (isOddChance()) ShowIntestitialAdmob();
}
void AdsHandler::SkipOnClickAdChartboost() {
  if (isOddChance()) ShowChartboost();
}
void AdsHandler::SkipOnClickAdVendor() {
  if (isOddChance()) ShowIntestitialVendor();
}
void AdsHandler::SkipOnClickAdApplovin() {
  if (isOddChance()) ShowIntestitialApplovin();
}

// --- banner and rewarded video ---------------------------------------------------------------

void AdsHandler::ShowBanner(bool top) {
  AdProvider::showBanner(top);  // the provider's banner is always the smart kind
  Log::info(top ? "Banner Ads Top call " : "Banner Ads Bottom call ");
}

void AdsHandler::HideBanner() { AdProvider::hideBanner(); }
void AdsHandler::RemoveBanner() { HideBanner(); }

void AdsHandler::ShowRewardedVideo(bool /*completed*/, std::string /*advertiser*/) {
  AdProvider::showRewardedVideo([](bool, const std::string&) {});
}

// --- AppLovin events -------------------------------------------------------------------------

void AdsHandler::onAppLovinEventReceived(std::string ev) {
  // Event names other than the four below are logged and change nothing.
  Log::info(ev);
  if (ev == "DISPLAYEDINTER" || ev == "VIDEOBEGAN")
    pauseGame(true);
  else if (ev == "HIDDENINTER" || ev == "VIDEOSTOPPED")
    pauseGame(false);
}

REGISTER_TYPE(AdsHandler);
