#pragma once
// The game's facade over the ad-mediation provider: interstitials of a named network, paced and
// counted interstitials, the banner, consent on first launch, and a game pause while an AppLovin
// full-screen ad is up. Pacing counters live in the store so they carry over between runs.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

class AdsHandler : public platform::Behaviour {
 public:
  bool bannerPositionTop = false;
  static inline AdsHandler* instance = nullptr;

  static void describe(platform::TypeBuilder<AdsHandler>& t);

  // The shared facade; a new one (on an object of its own) when there is none.
  static AdsHandler& Instance();

  void awake() override;
  void start() override;
  void onDestroy() override;

  void ShowChartboost();
  void ShowIntestitialAdmob();
  void ShowIntestitialVendor();
  void ShowIntestitialApplovin();
  void ShowIntersitialSimple();
  // AdMob on odd requests, the engine vendor's network on even ones, counted across runs.
  void ShowIntestitial();
  // An interstitial on every odd chance, counted across runs.
  void SkipOnClickAd();
  void SkipOnClickAdAdmob();
  void SkipOnClickAdChartboost();
  void SkipOnClickAdVendor();
  void SkipOnClickAdApplovin();
  void ShowBanner(bool bannerPositionTop);
  void HideBanner();
  void RemoveBanner();
  // Its completion is not acted on; the arguments are kept for the callers that pass them.
  void ShowRewardedVideo(bool completed, std::string advertiser);

 private:
  void onAppLovinEventReceived(std::string ev);
  // Counts one interstitial chance; true when this one should show an ad.
  static bool isOddChance();
};
