#pragma once
// The ad-mediation platform as a local provider: no network is reached. Interstitials and rewarded
// videos are full-screen overlays drawn by the game's own renderer; the banner sits over the scene.
// Every request writes an "ad" trace line. With advertisements turned off in the grown-ups'
// corner, interstitials and the banner are skipped without a line and rewarded videos complete
// as watched, so every unlock still works. The back key closes what is on screen. Completions run on the main thread, in the frame.

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Component;

enum class AdNetwork { AdMob, Chartboost, AppLovin, Vendor, Any };

const char* adNetworkName(AdNetwork network);

enum class AdKind { Interstitial, Rewarded };

// What is on screen, for the renderer and the tests.
struct AdOverlay {
  AdKind kind = AdKind::Interstitial;
  AdNetwork network = AdNetwork::Any;
  double shownAt = 0;         // unscaled seconds
  double secondsLeft = 0;     // countdown (rewarded) or until it closes by itself (interstitial)
};

struct AdBanner {
  bool visible = false;
  bool top = false;
};

// A rectangle in screen pixels, origin at the bottom left.
struct ScreenRect {
  Vec2 min, max;
  Vec2 size() const { return max - min; }
  bool overlaps(const ScreenRect& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

class AdProvider {
 public:
  static constexpr double kInterstitialSeconds = 3.0;
  static constexpr double kRewardedSeconds = 5.0;
  static constexpr float kBannerHeight = 100;

  static bool consentWasEverSet();
  static void setConsent(bool accepted);
  static void initialize();
  static bool initialized();

  static bool isInterstitialAvailable();
  static void showInterstitial(AdNetwork network);
  static void showBanner(bool top);
  static void hideBanner();
  static void showRewardedVideo(AdNetwork network, std::function<void(bool watched)> completion);
  static void showRewardedVideo(std::function<void(bool watched, const std::string& network)> completion);

  // The AppLovin network's event strings go to this operation of this component.
  static void setEventReceiver(Component* receiver, const std::string& operation);

  static const std::optional<AdOverlay>& overlay();
  static const AdBanner& banner();
  // Where the banner is on a screen of this size, while one shows.
  static std::optional<ScreenRect> bannerRect(Vec2 screen);
  // The part of the screen the banner leaves free (all of it without a banner): the user
  // interface is laid out inside it.
  static ScreenRect freeArea(Vec2 screen);

  // Ends the rewarded video on screen now (the runner's "ad watch|skip"); false when none is.
  static bool endRewardedVideo(bool watched);
  // Advances the overlay: closes by itself, by a tap, or by the skip button. Called once a frame.
  static void step();
  static void reset();
};

}  // namespace platform
